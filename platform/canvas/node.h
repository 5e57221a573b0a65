#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/event.h"
#include "platform/canvas/ui_math.h"
#include "platform/engine/routine.h"

namespace Pelloran::Platform::Canvas {

class Scene;
class Node;

// Something that can be destroyed while others still point at it: a Ref answers null afterwards.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once a destroy was asked for (the object itself goes at the end of the frame).
    bool IsDestroyed() const { return destroyRequested_; }
    std::weak_ptr<const void> LifeToken() const { return life_; }

protected:
    bool destroyRequested_ = false;

private:
    std::shared_ptr<char> life_;
};

// A weak pointer to a node or component: null once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : ptr_(object) { // NOLINT(google-explicit-constructor): refs are made implicitly
        if (object) life_ = object->LifeToken();
    }
    T* Get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw InvalidOperationError("The object has been destroyed.");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool Is(const T* p) const { return Get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

enum class Axis { Horizontal = 0, Vertical = 1 };
inline float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Components the canvas update looks for on every node, kept as flags so that walks stay cheap.
enum NodeKind : uint8_t {
    NodeHasCanvas = 1,
    NodeHasGroup = 2,
    NodeHasRectMask = 4,
    NodeHasMask = 8,
    NodeHasGraphic = 16,
    NodeHasLayout = 32, // a layout element or controller
};

// A behaviour or graphic attached to a node.
class Component : public Object {
public:
    ~Component() override = default;

    Node& GetNode() const { return *node_; }
    class RectTransform& Transform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Removes the component at the end of the frame.
    void Destroy();

    // Runs every frame while active and enabled when the component asks for it (ReceiveUpdates).
    virtual void Update(float /*unscaledDeltaTime*/) {}
    virtual void LateUpdate(float /*unscaledDeltaTime*/) {}

    // Which of the kinds the canvas update walks for this is (NodeKind bits); spares dynamic casts.
    virtual uint8_t KindBits() const { return 0; }

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The node's local rectangle changed (size, or pivot), seen once per canvas update.
    virtual void OnRectChanged() {}
    // The node's parent, or an ancestor's active sorting canvas or group, may have changed.
    virtual void OnHierarchyChanged() {}
    // A child was added, removed, reordered, activated or deactivated.
    virtual void OnChildrenChanged() {}
    // Asks for Update / LateUpdate calls.
    void ReceiveUpdates(bool update, bool lateUpdate);

private:
    friend class Node;
    friend class Scene;
    void RefreshLive();
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool live_ = false; // OnEnable called, OnDisable not yet
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    bool registeredForUpdates_ = false;
};

// The anchored rectangle every node has. The rectangle is computed from the parent's rectangle:
// size = parent size x (anchor max - anchor min) + size delta; the pivot sits at
// lerp(anchor min, anchor max, pivot) inside the parent plus the anchored position.
class RectTransform {
public:
    explicit RectTransform(Node& node) : node_(&node) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Node& GetNode() const { return *node_; }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector3 AnchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, anchoredZ_}; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    Vector2 OffsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_); }
    Vector3 LocalScale() const { return localScale_; }
    // Rotation about z in degrees (counter-clockwise).
    float Rotation() const { return rotation_; }
    // Rotation about the vertical axis in degrees, drawn as a horizontal squash by its cosine.
    float RotationY() const { return rotationY_; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetSizeDelta(Vector2 v);
    void SetPivot(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetOffsets(Vector2 min, Vector2 max) {
        SetOffsetMin(min);
        SetOffsetMax(max);
    }
    void SetLocalScale(Vector3 v);
    void SetRotation(float degrees);
    void SetRotationY(float degrees);
    // Anchors, offsets and pivot in one call, as the UI kit builds rectangles.
    void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {}, Vector2 offsetMax = {});
    // Fills the parent: anchors 0..1, zero offsets.
    void Stretch() { Place({0, 0}, {1, 1}); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The local rectangle, relative to the pivot.
    Rect GetRect() const;
    // Where the pivot sits in the parent's local space.
    Vector2 LocalPosition() const;
    const Matrix2D& LocalToWorld() const;
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    // False when the transform is degenerate.
    bool InverseTransformPoint(Vector2 world, Vector2& local) const;
    // Bottom-left, top-left, top-right, bottom-right, in world (screen) space.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect WorldBounds() const;

    // Screen point to the rectangle's local space (the canvas is a screen-space overlay: no camera).
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const { return InverseTransformPoint(screen, local); }
    bool ContainsScreenPoint(Vector2 screen) const;

private:
    friend class Node;
    friend class Scene;
    void Changed(bool sizeOrPivot);
    void Compute() const;

    Node* node_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    float anchoredZ_ = 0.0f;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    float rotation_ = 0.0f;
    float rotationY_ = 0.0f;

    mutable bool valid_ = false;
    mutable Rect rect_;
    mutable Vector2 localPosition_;
    mutable Matrix2D world_;
    Rect lastSeenRect_{-1e30f, -1e30f, -1.0f, -1.0f};
};

// A named node of the canvas tree: a rectangle, children and components. Sibling order is draw order.
// Nodes are made by Scene::CreateRoot or Node::CreateChild and owned by their parent.
class Node final : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }
    RectTransform& Transform() { return rect_; }
    const RectTransform& Transform() const { return rect_; }

    // Tree.
    Node* Parent() const { return parent_; }
    Node& CreateChild(std::string name);
    // Moves the node under another parent (or to the scene's top level), keeping its local placement.
    void SetParent(Node* parent);
    size_t ChildCount() const { return children_.size(); }
    Node& Child(size_t index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Node& ancestor) const; // true for the node itself

    // A direct child by name, or a path of names below this node ("Header/Title"); inactive nodes too.
    Node* FindChild(std::string_view name) const;
    Node* Find(std::string_view path) const;
    // The first node of that name in the subtree below (depth first).
    Node* FindDescendant(std::string_view name, bool includeInactive = true) const;
    // The full path from the top of the tree ("Canvas/Lobby/Title").
    std::string Path() const;

    // Active state.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Destroy at the end of the frame, or at once. Children go with their parent.
    void Destroy();
    void DestroyImmediate();

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // The nearest component of that kind on this node or an ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Node* n = this; n; n = n->parent_) {
            if (!includeInactive && !n->activeInHierarchy_) continue;
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // Every component of that kind in the subtree, depth first, this node first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    bool HasKind(uint8_t kind) const { return (kinds_ & kind) != 0; }
    // The first live component of a kind (T must report that kind bit).
    template <class T>
    T* FirstLive(uint8_t kind) const {
        if (!HasKind(kind)) return nullptr;
        for (const auto& c : components_)
            if ((c->KindBits() & kind) && c->IsActiveAndEnabled()) return static_cast<T*>(c.get());
        return nullptr;
    }

    // A routine stepped by the engine; it stops when the node is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Raised once per canvas update after the rectangle's size or pivot changed.
    Event<>& RectChanged();

    // For components that change how the rectangle is computed (a root canvas and its scaler).
    void MarkRectsChanged() { InvalidateRects(); }
    // Tells the subtree's components that an ancestor's canvas, group or parent changed.
    void NotifyHierarchyChanged();

private:
    friend class Scene;
    friend class RectTransform;
    friend class Component;
    Node(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void InvalidateRects();
    void UpdateActiveInHierarchy(bool parentActive);
    void DestroyNow(bool detach);
    void RemoveDestroyedComponents();
    void RecomputeKinds();
    void ChildrenChanged();
    void DisableForDestroy();

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    std::unique_ptr<Event<>> rectChanged_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool hasDestroyedComponents_ = false;
    bool layoutRootQueued_ = false;
    int routineCount_ = 0;
    uint8_t kinds_ = 0;
};

inline RectTransform& Component::Transform() const { return node_->Transform(); }
inline Scene& Component::GetScene() const { return node_->GetScene(); }

} // namespace Pelloran::Platform::Canvas
