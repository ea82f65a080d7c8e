/*
 * Setup caches the content's children, spacing and direction, and resting places are computed from
 * those slots: NearestChild turns a scrolled offset into an index, Anchor turns an index into a
 * content position. The end of a drag and the buttons just choose currentChild and lerpTo and
 * raise isLerp; Update then moves the content there over the following frames. A new drag clears
 * isLerp, which hands the content back to the finger.
 */
#include "game/ui/MyScrollSnapRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void MyScrollSnapRect::Setup() {
    wasInit = false;
    auto* scroll = GetComponent<engine::ScrollRect>();
    scrollRect = scroll;
    if (auto* own = GetComponent<engine::RectTransform>()) rectSize = own->size();
    parent = scroll ? scroll->content.get() : nullptr;
    engine::RectTransform* content = parent.get();
    if (!content) return;
    auto* row = content->GetComponent<engine::HorizontalLayoutGroup>();
    auto* column = content->GetComponent<engine::VerticalLayoutGroup>();
    horizontalLayoutGroup = row;
    verticalLayoutGroup = column;
    if (row) {
        isHorizontal = true;
        childSpacing = row->spacing;
    } else if (column) {
        isHorizontal = false;
        childSpacing = column->spacing;
    } else {
        return;
    }
    childRects.clear();
    for (engine::Transform* child : content->transform().children())
        childRects.emplace_back(child->gameObject().GetComponent<engine::RectTransform>());
    // Setup can run twice, from SetPoisition and later from Start; without this flag the handlers
    // would be added again and one click would move two items.
    if (!buttonsBound_) {
        buttonsBound_ = true;
        if (nextBt) nextBt->onClick.Add([this] { OnNextBtClk(); });
        if (preBt) preBt->onClick.Add([this] { OnPreBtClk(); });
    }
    SetPosition();
    wasInit = true;
}

float MyScrollSnapRect::Slot(int index) const {
    const engine::RectTransform* child = childRects[static_cast<size_t>(index)].get();
    const float size = child ? (isHorizontal ? child->rect().width : child->rect().height) : 0;
    return size + childSpacing;
}

int MyScrollSnapRect::Clamp(int index) const {
    // The last subMaxChild items are no resting places: with 6 children and a value of 2 the
    // highest index is 3. A short or empty list makes last negative, and the max turns that into
    // 0.
    const int last = static_cast<int>(childRects.size()) - subMaxChild - 1;
    return std::max(0, std::min(index, last));
}

engine::Vector2 MyScrollSnapRect::Anchor(int index) const {
    float sum = 0;
    // With slots of 110, item 2 sits at a sum of 220, so a row's content goes to x = -220 and a
    // column's to y = 220.
    for (int i = 0; i < index && i < static_cast<int>(childRects.size()); ++i) sum += Slot(i);
    // A row scrolls left (negative x) to show later items; a column scrolls up (positive y).
    return isHorizontal ? engine::Vector2{-sum, 0} : engine::Vector2{0, sum};
}

engine::Vector2 MyScrollSnapRect::ContentPosition() const {
    return parent ? parent->anchoredPosition() : engine::Vector2{};
}

void MyScrollSnapRect::SetContentPosition(engine::Vector2 p) {
    if (parent) parent->SetAnchoredPosition(p);
}

int MyScrollSnapRect::NearestChild() const {
    const engine::Vector2 p = ContentPosition();
    // The offset scrolled past the start, in the direction later items lie.
    const float offset = isHorizontal ? -p.x : p.y;
    // Scrolled past the last item (an elastic end, a fling): the last item, not a jump back to the first.
    int nearest = static_cast<int>(childRects.size()) - 1;
    float sum = 0;
    for (int i = 0; i < static_cast<int>(childRects.size()); ++i) {
        const float slot = Slot(i);
        sum += slot;
        // Stops at the first item whose middle lies at or past the offset: with slots of 110 and
        // an offset of 60, item 0 fails (110 < 115) and item 1 is taken (220 >= 115).
        if (sum >= slot / 2 + offset) {
            nearest = i;
            break;
        }
    }
    return Clamp(nearest);
}

void MyScrollSnapRect::SetPosition() {
    currentChild = NearestChild();
    lerpTo = Anchor(currentChild);
    isLerp = true;
}

void MyScrollSnapRect::Update() {
    if (!wasInit || !isLerp) return;
    // The cap at 1 keeps a long frame from overshooting the target; at rate 10, a frame of 0.02 s
    // covers a fifth of the remaining way.
    const float t = std::min(decelerationRate * engine::Time::deltaTime, 1.f);
    const engine::Vector2 p = ContentPosition();
    const engine::Vector2 next = p + (lerpTo - p) * t;
    SetContentPosition(next);
    const engine::Vector2 d = lerpTo - next;
    // Each step covers a share of what is left, so the glide would creep on for long; once the
    // squared distance is below minDistance, a jump ends it.
    if (d.x * d.x + d.y * d.y < minDistance) {
        SetContentPosition(lerpTo);
        isLerp = false;
        if (scrollRect) scrollRect->StopMovement();
    }
}

void MyScrollSnapRect::OnBeginDrag() {
    isLerp = false;
    lerpTo = {};
}

void MyScrollSnapRect::OnEndDrag() {
    if (wasInit) SetPosition();
}

void MyScrollSnapRect::OnNextBtClk() {
    currentChild = Clamp(currentChild + 1);
    lerpTo = Anchor(currentChild);
    isLerp = true;
}

void MyScrollSnapRect::OnPreBtClk() {
    currentChild = Clamp(currentChild - 1);
    lerpTo = Anchor(currentChild);
    isLerp = true;
}

// Usable before Start, as it runs Setup on demand; clearing isLerp afterwards cancels the glide
// that Setup has just begun.
void MyScrollSnapRect::SetPoisition(int childIndex) {
    if (!wasInit) Setup();
    currentChild = Clamp(childIndex);
    SetContentPosition(Anchor(currentChild));
    isLerp = false;
    if (scrollRect) scrollRect->StopMovement();
}
