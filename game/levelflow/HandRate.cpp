#include "game/levelflow/HandRate.h"

#include "engine/render/ParticleSystem.h"

void HandRate::OnHandDown() {
    if (particleSystem) particleSystem->Play();
}
