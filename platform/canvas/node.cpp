/*
 * Nodes form a tree in which each parent owns its children and the scene owns the roots, and every
 * node carries components and one rectangle. Rectangles are computed on demand: a setter
 * invalidates the node's whole subtree, and the next read computes again from the topmost ancestor
 * down. Activation also flows downwards, and Component::RefreshLive turns each change into
 * OnEnable or OnDisable. Destroy only queues the work with the scene, while DestroyNow disables
 * the subtree, takes it out of the tree and then frees it. Changes are reported to the scene as
 * dirty rectangles or dirty rendering.
 */
#include "platform/canvas/node.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"

namespace Pelloran::Platform::Canvas {

// ---- Component ----

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive node this changes nothing yet: the flag is kept, and OnEnable follows when
    // the node becomes active.
    RefreshLive();
    node_->scene_->MarkRenderDirty();
}

bool Component::IsActiveAndEnabled() const { return live_; }

// Live means enabled, not marked for destruction and on an active node. The hooks run only when
// that result changes, so OnEnable and OnDisable alternate. `live_` is written before the hook, so
// a hook that asks IsActiveAndEnabled sees the new state and a nested call does not fire it twice.
void Component::RefreshLive() {
    const bool live = enabled_ && !destroyRequested_ && node_->activeInHierarchy_;
    if (live == live_) return;
    live_ = live;
    if (live)
        OnEnable();
    else
        OnDisable();
}

void Component::Destroy() {
    if (destroyRequested_) return;
    // Set before RefreshLive, which then finds the component no longer live and runs OnDisable at
    // once. The object itself stays in the node's list, and OnDestroy waits, until
    // RemoveDestroyedComponents or the destruction of the node.
    destroyRequested_ = true;
    RefreshLive();
    node_->hasDestroyedComponents_ = true;
    node_->scene_->QueueDestroy(*node_, true);
}

void Component::ReceiveUpdates(bool update, bool lateUpdate) {
    wantsUpdate_ = update;
    wantsLateUpdate_ = lateUpdate;
    // Registration happens once and is not undone here. Passing false for both only clears the
    // wishes, so asking for updates again later does not register the component twice.
    if ((update || lateUpdate) && !registeredForUpdates_) {
        registeredForUpdates_ = true;
        node_->scene_->RegisterForUpdates(*this);
    }
}

// ---- RectTransform ----

void RectTransform::Changed(bool /*sizeOrPivot*/) { node_->InvalidateRects(); }

// The `return` leaves the setter that uses the macro, so writing an equal value keeps all cached
// rectangles valid.
#define PELLORAN_SET(field, value)                                                                                     \
    do {                                                                                                               \
        if ((field) == (value)) return;                                                                                \
        (field) = (value);                                                                                             \
        Changed(true);                                                                                                 \
    } while (false)

void RectTransform::SetAnchorMin(Vector2 v) { PELLORAN_SET(anchorMin_, v); }
void RectTransform::SetAnchorMax(Vector2 v) { PELLORAN_SET(anchorMax_, v); }
void RectTransform::SetAnchoredPosition(Vector2 v) { PELLORAN_SET(anchoredPosition_, v); }
void RectTransform::SetSizeDelta(Vector2 v) { PELLORAN_SET(sizeDelta_, v); }
void RectTransform::SetPivot(Vector2 v) { PELLORAN_SET(pivot_, v); }
void RectTransform::SetLocalScale(Vector3 v) { PELLORAN_SET(localScale_, v); }
void RectTransform::SetRotation(float degrees) { PELLORAN_SET(rotation_, degrees); }
void RectTransform::SetRotationY(float degrees) { PELLORAN_SET(rotationY_, degrees); }
#undef PELLORAN_SET

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(true);
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    // Stored without an invalidation, because Compute uses no z.
    anchoredZ_ = v.z;
    SetAnchoredPosition(v.XY());
}

// Moves the lower-left corner and keeps the upper-right one in place. With pivot 0.5, size 100 and
// position 0 the edges are -50 and 50; setting -30 gives an offset of 20, so the size becomes 80
// and the position 10, with edges at -30 and 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    if (offset == Vector2{}) return;
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
    Changed(true);
}

// The mirror case: the lower-left corner stays. From edges -50 and 50 with pivot 0.5, setting 70
// gives size 120 and position 10. With pivot 0 the position does not move at all.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    if (offset == Vector2{}) return;
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Changed(true);
}

void RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    // The pivot is forced to the centre, whatever it was before. Offsets (10, 20) and (110, 60)
    // give a size delta of (100, 40) and a position of (60, 40).
    const Vector2 pivot{0.5f, 0.5f};
    const Vector2 sizeDelta = offsetMax - offsetMin;
    const Vector2 position = offsetMin + Vector2::Scale(sizeDelta, pivot);
    if (anchorMin_ == anchorMin && anchorMax_ == anchorMax && pivot_ == pivot && sizeDelta_ == sizeDelta &&
        anchoredPosition_ == position)
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = position;
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    Vector2 parentSize{};
    if (node_->parent_)
        parentSize = node_->parent_->rect_.GetRect().size();
    else
        parentSize = node_->scene_->ScreenSize();
    Vector2 sd = sizeDelta_;
    // Solves the size formula of Compute for the size delta. In a parent 400 wide with anchors
    // 0.25 and 0.75, a wanted width of 300 gives 300 - 400 * 0.5 = 100. With anchors apart, the
    // size holds only until the parent's size changes.
    Set(sd, a, size - Get(parentSize, a) * (Get(anchorMax_, a) - Get(anchorMin_, a)));
    SetSizeDelta(sd);
}

// Fills the cached rectangle, local position and world matrix. The parent is computed first, so a
// valid rectangle implies valid ancestors, which InvalidateRects relies on.
void RectTransform::Compute() const {
    if (valid_) return;
    Rect parentRect;
    Matrix2D parentWorld;
    Node* parent = node_->parent_;
    if (parent) {
        parent->rect_.Compute();
        parentRect = parent->rect_.rect_;
        parentWorld = parent->rect_.world_;
    } else {
        const Vector2 screen = node_->scene_->ScreenSize();
        if (node_->HasKind(NodeHasCanvas)) {
            // The kind bit only says that a canvas is attached. If none is live, the root is laid
            // out below like any other node, with the screen as its parent rectangle.
            if (node_->FirstLive<Canvas>(NodeHasCanvas)) {
                // The root canvas covers the screen; its scaler sets how many canvas units a pixel is.
                const CanvasScaler* scaler = node_->GetComponent<CanvasScaler>();
                float scale = (scaler && scaler->IsActiveAndEnabled()) ? scaler->ScaleFactorFor(screen) : 1.0f;
                // Written as a negated comparison so that NaN is caught as well as zero and
                // negative values. The scale is a divisor in the next line.
                if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
                // On a 1920 x 1080 screen with scale 2 the canvas is 960 x 540 units, its
                // rectangle starts at (-480, -270) and its centre lies at pixel (960, 540). The
                // root's own anchors, pivot and offsets play no part.
                const Vector2 size = screen / scale;
                rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
                localPosition_ = screen * 0.5f;
                world_ = Matrix2D::TRS(localPosition_, 0.0f, {scale, scale});
                valid_ = true;
                return;
            }
        }
        parentRect = {0, 0, screen.x, screen.y};
    }
    const Vector2 span = anchorMax_ - anchorMin_;
    // Anchors that coincide give a span of 0, and the size is then the size delta alone. Anchors 0
    // and 1 in a parent 400 wide with a size delta of -20 give 380.
    const Vector2 size = Vector2::Scale(parentRect.size(), span) + sizeDelta_;
    // The point between the anchors that the position is measured from, in proportion to the
    // pivot: anchors 0.2 and 0.6 with pivot 0.5 give 0.4 of the parent's size.
    const Vector2 reference = anchorMin_ + Vector2::Scale(span, pivot_);
    localPosition_ = parentRect.position() + Vector2::Scale(parentRect.size(), reference) + anchoredPosition_;
    // The pivot is the origin of local space: a width of 100 with pivot 0.25 runs from -25 to 75.
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // A turn about the vertical axis is drawn flat, as a narrower width: 60 degrees halves it, and
    // angles between 90 and 270 mirror it.
    const float squash = rotationY_ == 0.0f ? 1.0f : std::cos(rotationY_ * 0.017453292519943295f);
    world_ = parentWorld * Matrix2D::TRS(localPosition_, rotation_, {localScale_.x * squash, localScale_.y});
    valid_ = true;
}

Rect RectTransform::GetRect() const {
    Compute();
    return rect_;
}

Vector2 RectTransform::LocalPosition() const {
    Compute();
    return localPosition_;
}

// The reference points into the cache, so a later recomputation changes what it shows. Copy the
// matrix to keep it.
const Matrix2D& RectTransform::LocalToWorld() const {
    Compute();
    return world_;
}

bool RectTransform::InverseTransformPoint(Vector2 world, Vector2& local) const {
    Matrix2D inverse;
    // A matrix without an inverse, as from a scale of 0, returns false and leaves `local`
    // untouched.
    if (!LocalToWorld().TryInvert(inverse)) return false;
    local = inverse.Apply(world);
    return true;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Matrix2D& m = LocalToWorld();
    // Bottom-left, top-left, top-right, bottom-right in local space, the order of Mesh::AddQuad.
    // Rotation or mirroring can put them elsewhere on the screen.
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

// The upright box around the four corners. For a rotated node it is larger than the node: a square
// of 100 turned by 45 degrees gives about 141.
Rect RectTransform::WorldBounds() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // Testing in local space keeps the answer exact for rotated and scaled nodes. A node that
    // cannot be inverted contains no point.
    return InverseTransformPoint(screen, local) && GetRect().Contains(local);
}

// ---- Node ----

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), rect_(*this) {}

Node::~Node() = default;

Node& Node::CreateChild(std::string name) {
    auto child = std::unique_ptr<Node>(new Node(*scene_, std::move(name)));
    Node& ref = *child;
    // The parent and the active state are set before ChildrenChanged, so the parent's components
    // meet a child that is already linked. `ref` stays valid because moving the pointer into the
    // list does not move the node.
    ref.parent_ = this;
    ref.activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    scene_->MarkRectsDirty();
    ChildrenChanged();
    return ref;
}

Node& Node::Child(size_t index) const {
    if (index >= children_.size()) throw IndexOutOfRangeError();
    return *children_[index];
}

bool Node::IsChildOf(const Node& ancestor) const {
    // The walk starts at the node itself, so a node counts as its own child. SetParent needs that
    // to refuse a move of a node under itself.
    for (const Node* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

void Node::SetParent(Node* parent) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) throw ArgumentError("A node cannot be moved under itself.", "parent");
    if (parent && parent->scene_ != scene_) throw ArgumentError("A node cannot move to another scene.", "parent");
    Node* oldParent = parent_;
    // Holds the node while it is in neither list. The checks above come first, so an exception
    // leaves the tree as it was.
    std::unique_ptr<Node> self;
    if (oldParent) {
        auto& list = oldParent->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else {
        self = scene_->TakeRoot(*this);
    }
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        scene_->AddRoot(std::move(self));
    InvalidateRects();
    // A root has no parent to switch it off and counts as having an active one. This runs before
    // NotifyHierarchyChanged, so components that have just become live are told as well.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    NotifyHierarchyChanged();
    if (oldParent) oldParent->ChildrenChanged();
    if (parent) parent->ChildrenChanged();
    // Still needed after InvalidateRects, which returns without telling the scene when this
    // rectangle was already invalid.
    scene_->MarkRectsDirty();
}

int Node::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->RootList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->RootList();
    const int current = SiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    const int target = std::clamp(index, 0, last);
    if (current < 0 || current == target) return;
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    // The target is the final index, counted after the removal. Moving A to 2 in A, B, C, D leaves
    // B, C, D and then gives B, C, A, D.
    list.insert(list.begin() + target, std::move(self));
    if (parent_) parent_->ChildrenChanged();
    scene_->MarkRenderDirty();
}

void Node::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->RootList();
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

Node* Node::FindChild(std::string_view name) const {
    // Looks at direct children only, active or not, and the first match wins. A child whose
    // Destroy is merely queued is still found; one being torn down is not.
    for (const auto& c : children_)
        if (c->name_ == name && !c->destroying_) return c.get();
    return nullptr;
}

// Follows child names separated by slashes, so "Panel/Title" finds Title directly under Panel. A
// slash at the end is ignored, and one missing step gives null.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = current->FindChild(part);
        if (!current) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(current);
}

// Searches depth first, so a match deep inside the first child comes before a direct child further
// on. Without `includeInactive`, an inactive child hides its whole subtree.
Node* Node::FindDescendant(std::string_view name, bool includeInactive) const {
    for (const auto& c : children_) {
        if (c->destroying_ || (!includeInactive && !c->activeInHierarchy_)) continue;
        if (c->name_ == name) return c.get();
        if (Node* found = c->FindDescendant(name, includeInactive)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes; the wish takes effect when the parent
    // becomes active.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (parent_) parent_->ChildrenChanged();
    scene_->MarkRectsDirty();
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // If this node's state stays the same, nothing below it can change either, so the walk ends
    // here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Routines stop with their node, as they would with a deactivated object.
    if (!now && routineCount_ > 0) StopAllRoutines();
    // Indexed loops, because a hook may attach a component or create a child, and the growing
    // vector would break iterators.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void Node::NotifyHierarchyChanged() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->live_) components_[i]->OnHierarchyChanged();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyHierarchyChanged();
}

void Node::ChildrenChanged() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->live_) components_[i]->OnChildrenChanged();
    scene_->MarkRenderDirty();
}

void Node::InvalidateRects() {
    // An invalid rectangle has only invalid ones below it, since Compute makes the parent valid
    // first. Repeated setters thus walk the subtree once, until something reads a rectangle again.
    if (!rect_.valid_) return;
    rect_.valid_ = false;
    for (const auto& c : children_) c->InvalidateRects();
    scene_->MarkRectsDirty();
}

void Node::Destroy() {
    if (destroyRequested_ || destroying_) return;
    // The node stays in the tree, active and findable, until the scene works through its queue.
    // Further calls do nothing.
    destroyRequested_ = true;
    scene_->QueueDestroy(*this, false);
}

void Node::DestroyImmediate() { DestroyNow(true); }

void Node::DisableForDestroy() {
    // Set before any hook runs, so a hook can neither start a routine on this node nor destroy it
    // a second time.
    destroying_ = true;
    destroyRequested_ = true;
    if (routineCount_ > 0) StopAllRoutines();
    // Children are torn down before this node's own components, so a child's OnDestroy still finds
    // its parent's components undestroyed by this pass.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DisableForDestroy();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        c.destroyRequested_ = true;
        // OnDisable comes before OnDestroy here, and only for a component that was still live.
        c.RefreshLive();
        c.OnDestroy();
    }
}

void Node::DestroyNow(bool /*detach*/) {
    if (destroying_) return;
    // Runs while the node is still linked, so hooks can use its parent and path.
    DisableForDestroy();
    Node* parent = parent_;
    // Keeps the node alive after it leaves the list. The parent's components are notified without
    // it in the list, and only the reset at the end frees it.
    std::unique_ptr<Node> self;
    if (parent) {
        auto& list = parent->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    } else {
        self = scene_->TakeRoot(*this);
    }
    Scene* scene = scene_;
    if (parent) parent->ChildrenChanged();
    scene->MarkRectsDirty();
    self.reset();
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.node_ = this;
    components_.push_back(std::move(component));
    // The back pointer, the list and the kind bits are complete before Awake, so Awake can already
    // look up components on its node. OnEnable follows only if the component is live.
    RecomputeKinds();
    c.Awake();
    c.RefreshLive();
    scene_->MarkRenderDirty();
    // A canvas or its scaler decides how Compute treats a root, so the cached rectangles are
    // dropped and the components below are told.
    if (dynamic_cast<Canvas*>(&c) || dynamic_cast<CanvasScaler*>(&c)) {
        InvalidateRects();
        NotifyHierarchyChanged();
    }
}

void Node::RemoveDestroyedComponents() {
    if (!hasDestroyedComponents_) return;
    hasDestroyedComponents_ = false;
    bool hierarchy = false;
    // The index moves on only past a component that stays, because erasing shifts the next one
    // into the same place.
    for (size_t i = 0; i < components_.size();) {
        Component* c = components_[i].get();
        if (!c->destroyRequested_) {
            ++i;
            continue;
        }
        c->OnDestroy();
        // Has to be tested before the erase, which frees the component.
        hierarchy = hierarchy || dynamic_cast<Canvas*>(c) || dynamic_cast<CanvasScaler*>(c);
        components_.erase(components_.begin() + static_cast<long>(i));
    }
    RecomputeKinds();
    if (hierarchy) {
        InvalidateRects();
        NotifyHierarchyChanged();
    }
    scene_->MarkRenderDirty();
}

void Node::RecomputeKinds() {
    uint8_t k = 0;
    for (const auto& c : components_) {
        // Components marked for destruction no longer count, but disabled ones do. A set bit
        // therefore means "attached", and callers that need a live component must check further.
        if (c->destroyRequested_) continue;
        Component* p = c.get();
        k |= p->KindBits();
        if (dynamic_cast<ILayoutElement*>(p) || dynamic_cast<ILayoutController*>(p)) k |= NodeHasLayout;
    }
    kinds_ = k;
}

RoutineHandle Node::StartRoutine(Routine routine) {
    if (!activeInHierarchy_ || destroying_) {
        Log::Error("A routine could not start because the node \"" + name_ + "\" is inactive.");
        return {};
    }
    // While the count is zero, deactivation and destruction skip StopAllRoutines. `this` is passed
    // as the owner that StopOwnedBy later looks for.
    ++routineCount_;
    return scene_->GetEngine().StartRoutine(std::move(routine), LifeToken(), this);
}

void Node::StopRoutine(RoutineHandle handle) { scene_->GetEngine().StopRoutine(handle); }

void Node::StopAllRoutines() { scene_->GetEngine().Routines().StopOwnedBy(this); }

Event<>& Node::RectChanged() {
    // Created on first request, so a node without listeners carries only a null pointer; code that
    // uses rectChanged_ directly must test it.
    if (!rectChanged_) rectChanged_ = std::make_unique<Event<>>();
    return *rectChanged_;
}

} // namespace Pelloran::Platform::Canvas
