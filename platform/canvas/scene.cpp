/*
 * Runs the node trees of a scene through each engine frame and turns them into a sorted list of
 * draw commands. Changes elsewhere only queue work or set dirty flags; UpdateCanvas then settles
 * layout and rectangles, rebuilds queued meshes and finally the draw list, in that order because
 * each step reads the results of the one before. Destroys are queued too and carried out after the
 * late updates and at the end of the frame. Drawing and pointer hits share one canvas order, made
 * by SortCanvases, and both walk the nodes depth first, so a later hit lies in front of an earlier
 * one.
 */
#include "platform/canvas/scene.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "platform/canvas/canvas.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"

namespace Pelloran::Platform::Canvas {

namespace {

// The comparisons are strict, so rectangles that only touch do not overlap: x ranges 0..10 and
// 10..20 fail on 10 < 10.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Counts ancestors: 0 for a top-level node, 1 for its children.
int Depth(const Node& n) {
    int d = 0;
    for (const Node* p = n.Parent(); p; p = p->Parent()) ++d;
    return d;
}

// Null both when the node has no canvas and when its canvases are disabled; SwitchedOffLayer tells
// the two apart by the kind bit.
Canvas* LiveCanvas(const Node& node) { return node.FirstLive<Canvas>(NodeHasCanvas); }
// A node whose canvas layers are all switched off shows nothing and takes no pointer, as a whole.
bool SwitchedOffLayer(const Node& node) { return node.HasKind(NodeHasCanvas) && !LiveCanvas(node); }

// Shared by every scene, so two lists drawn by one renderer never carry the same version.
uint64_t NextDrawListVersion() {
    // The first version handed out is 1, which leaves 0 free: BuildDrawList takes a last version
    // of 0 to mean there is nothing to compare with.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

} // namespace

Scene::Scene(Engine& engine)
    : engine_(&engine), textLayout_(std::make_shared<FixedAdvanceFont>()),
      events_(std::make_unique<EventSystem>(*this)) {
    engine_->AddFrameListener(this);
    // Recorded here so that the first UpdateCanvas does not take the starting size for a resize.
    lastScreen_ = ScreenSize();
}

Scene::~Scene() {
    // Frame callbacks stop before the tree is torn down. The loop below ends only because
    // DestroyNow(true) takes the node out of roots_; it reads back() afresh each time, so roots
    // added or removed by teardown callbacks do no harm to it.
    engine_->RemoveFrameListener(this);
    while (!roots_.empty()) roots_.back()->DestroyNow(true);
}

Node& Scene::CreateRoot(std::string name) {
    // The constructor is private to Node's friends, so make_unique could not call it. The node
    // lives on the heap, so the returned reference survives growth of roots_.
    auto node = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node& ref = *node;
    roots_.push_back(std::move(node));
    MarkRectsDirty();
    return ref;
}

Node& Scene::Root(size_t index) const {
    if (index >= roots_.size()) throw IndexOutOfRangeError();
    return *roots_[index];
}

// Splits off the first name and leaves the rest to Node::Find: "Canvas/Lobby/Title" looks for a
// root "Canvas", then "Lobby/Title" below it. Several roots may share a name; if one lacks the
// rest of the path, the next is tried. Inactive roots count, ones being destroyed do not.
Node* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->Name() != first || r->destroying_) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Node* n = r->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

// Roots can match themselves, and the whole subtree of one root is searched before the next root
// is looked at.
Node* Scene::FindDescendant(std::string_view name, bool includeInactive) const {
    for (const auto& r : roots_) {
        if (r->destroying_ || (!includeInactive && !r->ActiveInHierarchy())) continue;
        if (r->Name() == name) return r.get();
        if (Node* n = r->FindDescendant(name, includeInactive)) return n;
    }
    return nullptr;
}

Vector2 Scene::ScreenSize() const {
    return {static_cast<float>(engine_->ScreenWidth()), static_cast<float>(engine_->ScreenHeight())};
}

Rect Scene::SafeArea() const { return engine_->SafeArea(); }

void Scene::SetTextLayout(std::shared_ptr<ITextLayout> layout) {
    textLayout_ = RequireNotNull(layout, "layout");
    // Every text measures again with the new layout.
    for (const auto& r : roots_) {
        std::vector<Text*> texts;
        // Inactive texts are included, so that one shown later does not come up with measures from
        // the old layout.
        r->GetComponentsInChildren(texts, true);
        for (Text* t : texts) t->SetAllDirty();
    }
}

// Hands ownership to the caller, who must put the node somewhere: dropping the result deletes the
// subtree. Returns null, changing nothing, when the node is not at the top level.
std::unique_ptr<Node> Scene::TakeRoot(Node& node) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &node; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    MarkRenderDirty();
    return owned;
}

// A negative or too large index appends. With three roots, index 1 makes the node second, while -1
// and 7 both put it last.
void Scene::AddRoot(std::unique_ptr<Node> node, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size()))
        roots_.push_back(std::move(node));
    else
        roots_.insert(roots_.begin() + index, std::move(node));
    MarkRectsDirty();
}

// Does not look for duplicates: a component registered twice would be updated twice a frame. The
// entry is a weak reference, so a component may die without unregistering.
void Scene::RegisterForUpdates(Component& component) { updaters_.emplace_back(&component); }

// With componentsOnly the node itself stays and just its components already marked destroyed are
// removed. Queued nodes are held weakly, so one that dies earlier is skipped.
void Scene::QueueDestroy(Node& node, bool componentsOnly) {
    (componentsOnly ? destroyComponentsOn_ : destroyNodes_).emplace_back(&node);
}

void Scene::ProcessDestroys() {
    // Destroying can queue further destroys, so the lists are swapped into locals before they are
    // walked and the loop repeats until both stay empty. Without the swap, a new entry could
    // reallocate the vector being iterated.
    while (!destroyComponentsOn_.empty() || !destroyNodes_.empty()) {
        std::vector<Ref<Node>> components;
        components.swap(destroyComponentsOn_);
        for (auto& r : components)
            if (Node* n = r.Get()) n->RemoveDestroyedComponents();
        std::vector<Ref<Node>> nodes;
        nodes.swap(destroyNodes_);
        for (auto& r : nodes)
            if (Node* n = r.Get()) n->DestroyNow(true);
    }
}

// The flag keeps a node from being queued twice, however many changes ask for layout; RunLayout
// clears it.
void Scene::QueueLayoutRoot(Node& node) {
    if (node.layoutRootQueued_) return;
    node.layoutRootQueued_ = true;
    layoutRoots_.emplace_back(&node);
}

// An early return needs no render flag, since the call that queued the graphic has set it.
void Scene::QueueRebuild(Graphic& graphic) {
    if (graphic.queued_) return;
    graphic.queued_ = true;
    rebuildQueue_.emplace_back(&graphic);
    renderDirty_ = true;
}

void Scene::OnFrameUpdate() {
    const float dt = engine_->UnscaledDeltaTime();
    bool dead = false;
    // The count is fixed and entries are reached by index because Update may register components,
    // which can reallocate updaters_. Those added now wait until the next frame for Update, but
    // the late update takes its own count and can reach them in this one.
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i].Get();
        if (!c) {
            dead = true;
            continue;
        }
        if (c->wantsUpdate_ && c->IsActiveAndEnabled()) c->Update(dt);
    }
    // Dead entries are erased only after the loop, so no index shifts during it, and the survivors
    // keep their registration order.
    if (dead)
        updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), [](const auto& r) { return !r; }),
                        updaters_.end());
}

void Scene::OnFrameLateUpdate() {
    const float dt = engine_->UnscaledDeltaTime();
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i].Get();
        if (c && c->wantsLateUpdate_ && c->IsActiveAndEnabled()) c->LateUpdate(dt);
    }
    // Destroying before the render step keeps nodes destroyed during this frame's updates out of
    // the picture.
    ProcessDestroys();
}

void Scene::OnFrameRender() {
    // Runs without a renderer too, so layout, meshes and draw depths stay current.
    UpdateCanvas();
    if (renderer_) renderer_->Render(drawList_);
}

// Catches destroys queued since the late update, such as those asked for by layout or rectangle
// callbacks.
void Scene::OnFrameEnd() { ProcessDestroys(); }

void Scene::UpdateCanvas() {
    const Vector2 screen = ScreenSize();
    if (!(screen == lastScreen_)) {
        lastScreen_ = screen;
        for (const auto& r : roots_) r->InvalidateRects();
        MarkRectsDirty();
    }
    // Layout and rectangle changes feed each other (a group resized by its fitter lays out again);
    // a few rounds settle any tree the kit builds.
    for (int round = 0; round < 8; ++round) {
        // Stops at the first round with nothing to do. If eight rounds do not settle the tree, the
        // queue and the flag keep what is left for the next frame.
        bool any = false;
        if (!layoutRoots_.empty()) {
            RunLayout();
            any = true;
        }
        if (rectsDirty_) {
            CheckRects();
            any = true;
        }
        if (!any) break;
    }
    // Meshes come after the rounds, so that they are built once from settled rectangles.
    RebuildGraphics();
    if (renderDirty_) {
        renderDirty_ = false;
        BuildDrawList();
    }
}

void Scene::RunLayout() {
    layoutScratch_.clear();
    layoutScratch_.swap(layoutRoots_);
    // Flags are cleared before any layout runs, so a node that changes during the pass can queue
    // itself again for the next round.
    for (auto& r : layoutScratch_)
        if (Node* n = r.Get()) n->layoutRootQueued_ = false;
    // Shallower nodes go first, so a parent has sized its children before they lay out their own.
    // Nodes of equal depth keep their queue order, and dead references sort as depth 0 and are
    // skipped below.
    std::stable_sort(layoutScratch_.begin(), layoutScratch_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        const Node* na = a.Get();
        const Node* nb = b.Get();
        return (na ? Depth(*na) : 0) < (nb ? Depth(*nb) : 0);
    });
    for (auto& r : layoutScratch_) {
        Node* n = r.Get();
        if (n && n->ActiveInHierarchy() && !n->destroying_) RebuildLayoutNow(*n);
    }
    layoutScratch_.clear();
}

void Scene::RebuildLayoutNow(Node& root) {
    // The old value is restored, not simply cleared, so that a nested call leaves the flag set for
    // the outer one.
    const bool saved = rebuildingLayout_;
    rebuildingLayout_ = true;
    ++stats_.layoutRebuilds;
    LayoutUtility::ForceRebuildLayoutImmediate(root);
    rebuildingLayout_ = saved;
}

void Scene::CheckRects() {
    // Cleared before the walk: a callback that changes a rectangle sets it again and so gets
    // another round.
    rectsDirty_ = false;
    ++stats_.rectChecks;
    for (size_t i = 0; i < roots_.size(); ++i) CheckRects(*roots_[i]);
}

void Scene::CheckRects(Node& node) {
    // Inactive subtrees keep their old lastSeenRect_, so a size change made while hidden is still
    // reported by a check after they become active.
    if (!node.ActiveInHierarchy() || node.destroying_) return;
    RectTransform& t = node.Transform();
    const Rect r = t.GetRect();
    // The rectangle is relative to the pivot, so moving a node raises nothing. lastSeenRect_
    // starts with a negative size, which makes a node's first check count as a change.
    if (!(r == t.lastSeenRect_)) {
        t.lastSeenRect_ = r;
        // Indexed loops here and below, because the callbacks may add components or children and
        // so invalidate iterators.
        for (size_t i = 0; i < node.components_.size(); ++i) {
            Component& c = *node.components_[i];
            if (c.live_) c.OnRectChanged();
        }
        if (node.rectChanged_) node.rectChanged_->Raise();
    }
    for (size_t i = 0; i < node.children_.size(); ++i) CheckRects(*node.children_[i]);
}

void Scene::RebuildGraphics() {
    if (rebuildQueue_.empty()) return;
    rebuildScratch_.clear();
    rebuildScratch_.swap(rebuildQueue_);
    for (auto& r : rebuildScratch_) {
        Graphic* g = r.Get();
        if (!g) continue;
        // Cleared before Rebuild so that the graphic can be queued again. A disabled graphic also
        // leaves the queue, with its vertices still marked dirty.
        g->queued_ = false;
        if (g->IsActiveAndEnabled() && g->verticesDirty_) {
            g->Rebuild();
            ++stats_.meshRebuilds;
        }
    }
    rebuildScratch_.clear();
}

// ---- Sorting canvases ----

void Scene::CollectCanvases(Node& node, bool underCanvas) {
    if (!node.ActiveInHierarchy() || node.destroying_) return;
    if (underCanvas && SwitchedOffLayer(node)) return;
    if (Canvas* c = LiveCanvas(node)) {
        // A nested canvas without its own sorting gets no entry; DrawNode and RayNode reach it as
        // part of the canvas above. The last field is the entry's position in tree order, taken
        // before the push.
        if (!underCanvas || c->OverrideSorting())
            canvases_.push_back({c, c->EffectiveSortingLayer(), c->EffectiveSortingOrder(), canvases_.size()});
        underCanvas = true;
    }
    for (size_t i = 0; i < node.children_.size(); ++i) CollectCanvases(*node.children_[i], underCanvas);
}

void Scene::SortCanvases() {
    canvases_.clear();
    for (size_t i = 0; i < roots_.size(); ++i) const_cast<Scene*>(this)->CollectCanvases(*roots_[i], false);
    // The tree index makes every key distinct, so a plain sort is stable here, and unlike a stable sort
    // it needs no buffer of its own each frame.
    std::sort(canvases_.begin(), canvases_.end(), [](const SortingCanvas& a, const SortingCanvas& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.treeIndex < b.treeIndex;
    });
}

namespace {

// What a node inherits from its ancestors. DrawNode takes it by value, so a change made for one
// subtree does not leak to its siblings.
struct DrawState {
    float alpha = 1.0f;
    bool clip = false;
    Rect clipRect;
    Vector2 softness;
    uint8_t stencil = 0;
};

// Unlike DrawState, this is passed by reference through one canvas, so depth keeps counting across
// siblings.
struct DrawContext {
    DrawList* list;
    int32_t layer;
    int32_t order;
    int32_t depth;
    const Node* cover = nullptr;
    // Where the cover's commands begin in the list; none until it is drawn unmasked.
    std::optional<size_t> coverStart;
};

// Meshes are compared by address, so a mesh rebuilt in place looks the same here; BuildDrawList
// checks for that separately. Clip values count only when clipping is on.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.mesh == b.mesh && a.transform == b.transform && a.color == b.color && a.texture == b.texture &&
           a.material == b.material && a.clip == b.clip &&
           (!a.clip || (a.clipRect == b.clipRect && a.clipSoftness == b.clipSoftness)) &&
           a.stencilDepth == b.stencilDepth && a.stencilOp == b.stencilOp && a.colorWrite == b.colorWrite &&
           a.sortingLayer == b.sortingLayer && a.sortingOrder == b.sortingOrder && a.graphic == b.graphic;
}

// Appends at most one command. clippedOut reports just the case of lying outside the clip
// rectangle; an empty or fully transparent mesh also draws nothing but leaves it false.
void EmitGraphic(Graphic& g, const DrawState& st, DrawContext& ctx, StencilOp op, bool colorWrite, bool& clippedOut) {
    clippedOut = false;
    const Mesh& mesh = g.GetMesh();
    if (mesh.vertices.empty()) return;
    if (st.clip && g.Maskable() && !Overlaps(g.Transform().WorldBounds(), st.clipRect)) {
        clippedOut = true;
        return;
    }
    Color color = g.RendererColor();
    color.a *= st.alpha;
    // A mask graphic is exempt, since even a transparent one has to mark the stencil for its
    // children.
    if (op == StencilOp::None && g.CullTransparentMesh() && (color.a <= 0.0f || mesh.AllTransparent())) return;
    DrawCommand cmd;
    cmd.mesh = &mesh;
    cmd.transform = g.Transform().LocalToWorld();
    cmd.color = color;
    cmd.texture = g.MainTexture();
    cmd.material = g.Material().id;
    if (st.clip && g.Maskable()) {
        cmd.clip = true;
        cmd.clipRect = st.clipRect;
        cmd.clipSoftness = st.softness;
    }
    // Graphics that are not maskable ignore both the clip above and the stencil, so they draw at
    // depth 0 even inside masks.
    cmd.stencilDepth = g.Maskable() ? st.stencil : 0;
    cmd.stencilOp = op;
    cmd.colorWrite = colorWrite;
    cmd.sortingLayer = ctx.layer;
    cmd.sortingOrder = ctx.order;
    cmd.graphic = &g;
    ctx.list->commands.push_back(cmd);
}

void DrawNode(Node& node, DrawState st, DrawContext& ctx, bool start) {
    if (!node.ActiveInHierarchy() || SwitchedOffLayer(node)) return;
    if (!start) {
        // Such a canvas has its own entry in canvases_; going on here would draw it twice. The
        // start flag lets it through when it is that entry's own node.
        if (Canvas* c = LiveCanvas(node); c && c->OverrideSorting()) return; // drawn in its own order
    }
    if (node.HasKind(NodeHasGroup)) {
        for (const auto& comp : node.Components()) {
            if (!(comp->KindBits() & NodeHasGroup) || !comp->IsActiveAndEnabled()) continue;
            auto* g = static_cast<CanvasGroup*>(comp.get());
            // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that ignores its
            // parents starts over, so its 0.8 stays 0.8.
            st.alpha = g->IgnoreParentGroups() ? g->Alpha() : st.alpha * g->Alpha();
        }
    }
    // Taken before the node's own graphics, so they survive the cut. Requiring no clip and no
    // stencil also means that no mask is open here, so the cut cannot part a Push from its Pop.
    if (&node == ctx.cover && st.stencil == 0 && !st.clip) ctx.coverStart = ctx.list->commands.size();
    Mask* mask = nullptr;
    if (node.HasKind(NodeHasMask)) {
        mask = node.FirstLive<Mask>(NodeHasMask);
        if (mask && (!mask->MaskGraphic() || !mask->MaskGraphic()->IsActiveAndEnabled())) mask = nullptr;
    }
    if (node.HasKind(NodeHasGraphic)) {
        for (const auto& comp : node.Components()) {
            if (!(comp->KindBits() & NodeHasGraphic) || !comp->IsActiveAndEnabled()) continue;
            auto* g = static_cast<Graphic*>(comp.get());
            g->SetDepth(-1);
            if (g->Culled()) continue;
            // A clipped graphic uses up its number and is then set back to -1, so depths of the
            // graphics after it do not depend on clipping.
            g->SetDepth(ctx.depth++);
            const bool isMask = mask && mask->MaskGraphic() == g;
            bool clipped = false;
            if (isMask)
                EmitGraphic(*g, st, ctx, StencilOp::Push, mask->ShowMaskGraphic(), clipped);
            else
                EmitGraphic(*g, st, ctx, StencilOp::None, true, clipped);
            if (clipped) g->SetDepth(-1);
        }
    }
    if (node.HasKind(NodeHasRectMask)) {
        for (const auto& comp : node.Components()) {
            if (!(comp->KindBits() & NodeHasRectMask) || !comp->IsActiveAndEnabled()) continue;
            auto* m = static_cast<RectMask*>(comp.get());
            const Rect r = m->ClipRect();
            // Applied after the node's own graphics, so in drawing a rect mask clips only what is
            // below it. Nested rectangles intersect, while the softness is taken from the latest
            // mask.
            st.clipRect = st.clip ? Intersect(st.clipRect, r) : r;
            st.clip = true;
            st.softness = m->Softness();
        }
    }
    const size_t commandsBefore = ctx.list->commands.size();
    // The mask graphic may have emitted nothing, for example with an empty mesh. Checking that the
    // last command is its Push avoids raising the stencil depth, and emitting a Pop, for a mask
    // that was not drawn.
    const bool pushed = mask && commandsBefore > 0 && ctx.list->commands.back().stencilOp == StencilOp::Push &&
                        ctx.list->commands.back().graphic == mask->MaskGraphic();
    DrawState inner = st;
    if (pushed) inner.stencil = static_cast<uint8_t>(st.stencil + 1);
    for (size_t i = 0; i < node.ChildCount(); ++i) DrawNode(node.Child(i), inner, ctx, false);
    if (pushed) {
        // A copy, not a reference, because push_back may move the list. The Pop repeats the mask's
        // mesh and transform at the children's depth: a Push at 0 has children at 1 and a Pop at
        // 1.
        DrawCommand pop = ctx.list->commands[commandsBefore - 1];
        pop.stencilOp = StencilOp::Pop;
        pop.colorWrite = false;
        pop.stencilDepth = inner.stencil;
        ctx.list->commands.push_back(pop);
    }
}

} // namespace

void Scene::SetCover(Node* node) {
    if (cover_.Get() == node) return;
    cover_ = node;
    renderDirty_ = true;
}

void Scene::BuildDrawList() {
    ++stats_.drawListBuilds;
    const uint64_t lastVersion = drawList_.version;
    // The old commands move aside for the comparison at the end, and the two vectors trade buffers
    // from build to build.
    lastCommands_.swap(drawList_.commands);
    drawList_.Clear();
    SortCanvases();
    int32_t depth = 0;
    std::optional<size_t> coverStart;
    for (const SortingCanvas& sc : canvases_) {
        Node& n = sc.canvas->GetNode();
        DrawState st;
        // The walk starts at the canvas and not at its root, so the alpha of groups above it has
        // to be fetched. Clip and stencil start empty.
        if (n.Parent()) st.alpha = CanvasGroup::GroupAlpha(*n.Parent());
        DrawContext ctx{&drawList_, sc.layer, sc.order, depth, cover_.Get(), {}};
        DrawNode(n, st, ctx, true);
        // Depth carries on from canvas to canvas, so it rises over the whole scene.
        depth = ctx.depth;
        if (ctx.coverStart) coverStart = ctx.coverStart;
    }
    // The index counts in the list shared by all canvases, so this also drops whatever lower
    // canvases drew: a start of 12 in a list of 20 leaves 8 commands.
    if (coverStart && *coverStart > 0)
        drawList_.commands.erase(drawList_.commands.begin(),
                                 drawList_.commands.begin() + static_cast<ptrdiff_t>(*coverStart));
    // A list that shows what the last one showed keeps its version, so that the renderer keeps its
    // picture: a change under the cover, or one undone within the frame, is no change on screen.
    std::sort(rebuiltSinceList_.begin(), rebuiltSinceList_.end());
    const auto rebuilt = [this](const Graphic* g) {
        return std::binary_search(rebuiltSinceList_.begin(), rebuiltSinceList_.end(), g);
    };
    bool same = lastVersion != 0 && lastCommands_.size() == drawList_.commands.size();
    for (size_t i = 0; same && i < lastCommands_.size(); ++i)
        same = SameCommand(lastCommands_[i], drawList_.commands[i]) && !rebuilt(drawList_.commands[i].graphic);
    drawList_.version = same ? lastVersion : NextDrawListVersion();
    rebuiltSinceList_.clear();
}

// ---- Raycasting ----

namespace {

// Inherited by value like DrawState: whether the nearest live canvas has a raycaster, and whether
// the groups let hits through.
struct RayState {
    bool raycaster = false;
    bool blocks = true;
};

struct RayContext {
    Vector2 point;
    int32_t layer, order;
    int32_t depth;
    std::vector<RaycastResult>* hits;
};

bool LiveRaycaster(const Node& node) {
    for (const auto& c : node.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<const GraphicRaycaster*>(c.get())) return true;
    return false;
}

void RayNode(Node& node, RayState st, RayContext& ctx, bool start) {
    if (!node.ActiveInHierarchy() || SwitchedOffLayer(node)) return;
    if (Canvas* c = LiveCanvas(node)) {
        if (!start && c->OverrideSorting()) return;
        // Replaced, not combined: a nested canvas without a live raycaster takes no hits for its
        // subtree, even if the canvas above has one.
        st.raycaster = LiveRaycaster(node);
    }
    if (node.HasKind(NodeHasGroup)) {
        for (const auto& comp : node.Components()) {
            if (!(comp->KindBits() & NodeHasGroup) || !comp->IsActiveAndEnabled()) continue;
            auto* g = static_cast<CanvasGroup*>(comp.get());
            // One group that does not block switches off everything below it, until a group that
            // ignores its parents sets its own value.
            st.blocks = g->IgnoreParentGroups() ? g->BlocksRaycasts() : (st.blocks && g->BlocksRaycasts());
        }
    }
    // Masks filter their own node's graphics and everything below.
    if (node.HasKind(NodeHasRectMask | NodeHasMask)) {
        for (const auto& comp : node.Components()) {
            if (!comp->IsActiveAndEnabled()) continue;
            if (comp->KindBits() & (NodeHasRectMask | NodeHasMask)) {
                if (!node.Transform().ContainsScreenPoint(ctx.point)) {
                    // Nothing below can be hit, but draw depths still count.
                    return;
                }
            }
        }
    }
    if (node.HasKind(NodeHasGraphic)) {
        for (const auto& comp : node.Components()) {
            if (!(comp->KindBits() & NodeHasGraphic) || !comp->IsActiveAndEnabled()) continue;
            auto* g = static_cast<Graphic*>(comp.get());
            if (g->Culled()) continue;
            // Counted before the pointer tests, so a graphic that takes no hits still uses up a
            // number.
            const int32_t depth = ctx.depth++;
            if (!st.raycaster || !st.blocks || !g->RaycastTarget()) continue;
            if (!g->Raycast(ctx.point)) continue;
            RaycastResult r;
            r.node = &node;
            r.graphic = g;
            r.screenPosition = ctx.point;
            r.sortingLayer = ctx.layer;
            r.sortingOrder = ctx.order;
            r.depth = depth;
            ctx.hits->push_back(r);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) RayNode(node.Child(i), st, ctx, false);
}

} // namespace

// Replaces the contents of results with every hit, nearest first. It rebuilds canvases_ on each
// call, so the order is current even between frames, and a reference into canvases_ must not be
// held across it.
void Scene::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    const_cast<Scene*>(this)->SortCanvases();
    int32_t depth = 0;
    for (const SortingCanvas& sc : canvases_) {
        RayContext ctx{screenPoint, sc.layer, sc.order, depth, &results};
        RayNode(sc.canvas->GetNode(), RayState{}, ctx, true);
        depth = ctx.depth;
    }
    // Later in drawing order is nearer.
    std::reverse(results.begin(), results.end());
}

// The nearest hit, or a default result when nothing was hit.
RaycastResult Scene::Raycast(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

} // namespace Pelloran::Platform::Canvas
