#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/draw_list.h"
#include "platform/canvas/node.h"
#include "platform/engine/engine.h"

namespace Pelloran::Platform::Canvas {

class Graphic;
class Canvas;
class EventSystem;
class ITextLayout;

// One hit of a raycast, topmost first in a list.
struct RaycastResult {
    Ref<Node> node; // the node of the graphic hit
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    int32_t depth = 0; // draw index: higher is nearer
    bool Valid() const { return static_cast<bool>(node); }
};

// Counters for tests and benchmarks.
struct CanvasStats {
    int64_t layoutRebuilds = 0; // layout roots rebuilt
    int64_t meshRebuilds = 0;
    int64_t drawListBuilds = 0;
    int64_t rectChecks = 0; // tree walks that compared rectangles
};

// The canvas tree of one window: nodes, the per-frame canvas update (layout, dirty meshes, the draw
// list) and pointer raycasting. It steps with the engine's frame: component updates in the update
// phase, late updates and deferred destroys in the late phase, the canvas update and drawing in the
// render phase. The engine must outlive the scene.
class Scene final : private IFrameListener {
public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() override;

    Engine& GetEngine() const { return *engine_; }

    Node& CreateRoot(std::string name);
    size_t RootCount() const { return roots_.size(); }
    Node& Root(size_t index) const;
    // A path of names from the top ("Canvas/Lobby/Title").
    Node* Find(std::string_view path) const;
    Node* FindDescendant(std::string_view name, bool includeInactive = true) const;

    // Screen size in pixels: the engine's, unless set here.
    Vector2 ScreenSize() const;
    Rect SafeArea() const;

    ITextLayout& TextLayout() const { return *textLayout_; }
    void SetTextLayout(std::shared_ptr<ITextLayout> layout);
    EventSystem& Events() const { return *events_; }
    void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }

    // Lays out dirty rectangles, rebuilds dirty meshes and rebuilds the draw list when anything changed.
    void UpdateCanvas();
    // The list of the last canvas update.
    const DrawList& GetDrawList() const { return drawList_; }
    // A node that paints the whole screen opaquely (a loading cover): while it is drawn outside any
    // stencil mask, nothing drawn before it is drawn, and changes under it leave the picture as it is.
    void SetCover(Node* node);
    Node* Cover() const { return cover_.Get(); }
    const CanvasStats& Stats() const { return stats_; }

    // Every graphic under the point that takes hits, topmost first. Honours raycast targets, canvases
    // without a graphic raycaster, canvas groups that do not block, masks and sorting orders.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    RaycastResult Raycast(Vector2 screenPoint) const;

    // Destroys nodes and components whose destroy was asked for.
    void ProcessDestroys();

    // For components of the canvas.
    void MarkRenderDirty() { renderDirty_ = true; }
    void MarkRectsDirty() {
        rectsDirty_ = true;
        renderDirty_ = true;
    }
    void QueueLayoutRoot(Node& node);
    void QueueRebuild(Graphic& graphic);
    void NoteRebuilt(const Graphic& graphic) { rebuiltSinceList_.push_back(&graphic); }
    bool IsRebuildingLayout() const { return rebuildingLayout_; }
    void RebuildLayoutNow(Node& root);

private:
    friend class Node;
    friend class Component;
    void OnFrameUpdate() override;
    void OnFrameLateUpdate() override;
    void OnFrameRender() override;
    void OnFrameEnd() override;

    void RegisterForUpdates(Component& component);
    void QueueDestroy(Node& node, bool componentsOnly);
    std::unique_ptr<Node> TakeRoot(Node& node);
    void AddRoot(std::unique_ptr<Node> node, int index = -1);
    std::vector<std::unique_ptr<Node>>& RootList() { return roots_; }

    void RunLayout();
    void CheckRects();
    void CheckRects(Node& node);
    void RebuildGraphics();
    void BuildDrawList();

    struct SortingCanvas {
        Canvas* canvas;
        int32_t layer;
        int32_t order;
        size_t treeIndex;
    };
    void CollectCanvases(Node& node, bool underCanvas);
    void SortCanvases();

    Engine* engine_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::shared_ptr<ITextLayout> textLayout_;
    std::unique_ptr<EventSystem> events_;
    IRenderer* renderer_ = nullptr;

    std::vector<Ref<Node>> layoutRoots_;
    std::vector<Ref<Node>> layoutScratch_;
    std::vector<Ref<Graphic>> rebuildQueue_;
    std::vector<Ref<Graphic>> rebuildScratch_;
    std::vector<Ref<Component>> updaters_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Node>> destroyComponentsOn_;
    mutable std::vector<SortingCanvas> canvases_;
    mutable bool canvasesDirty_ = true;

    DrawList drawList_;
    // The last list's commands and the graphics rebuilt since, to tell a list that shows what the
    // last one showed.
    std::vector<DrawCommand> lastCommands_;
    std::vector<const Graphic*> rebuiltSinceList_;
    Ref<Node> cover_;
    CanvasStats stats_;
    bool renderDirty_ = true;
    bool rectsDirty_ = true;
    bool rebuildingLayout_ = false;
    Vector2 lastScreen_;
};

} // namespace Pelloran::Platform::Canvas
