/*
 * Gives a dependency status its name, as a view of a string literal that stays valid throughout
 * the run.
 */
#include "engine/services/AnalyticsService.h"

namespace engine {

std::string_view DependencyStatusText(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumeration.
    return "UnavailableOther";
}

}  // namespace engine
