/*
 * Turns a canvas draw list into GL calls, repeating as little work as it can. Render first
 * compares a signature of what the target depends on with the last picture and returns if they
 * match. Otherwise it gathers the commands into one vertex array and places them in batches,
 * unless the layout is unchanged, sends the parts of the buffers that differ and draws the batches
 * in order. Textures, targets and materials are found by ids from one counter, and the backend's
 * change counts feed both comparisons. The GL context must be current on the calling thread.
 */
#include "platform/render/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/png_codec.h"

namespace Pelloran::Platform::Render {

namespace {

// One layout serves plain triangles, shape quads, text and blits, so that they can share buffers
// and batches. The attribute pointers take their offsets from these fields, but Render and Blit
// fill them by position, so a field moved here must move in those lists too.
struct GlVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v, z, w;
    float shape;            // 0, or a shape quad's record + 1; for text, its glyph effect's copies
    uint8_t er, eg, eb, ea; // a text's folded shadow or outline: the copies' colour
    float eu, ev;           // and their offset on the atlas
    float mask; // 2 x (the record + 1) of the stencil mask the vertex is drawn inside, or 0; + 1: textures swapped
};
// 8 + 4 + 16 + 4 + 4 + 8 + 4 bytes make 48 with no padding. SyncBuffer compares vertices with
// memcmp, and padding bytes of no fixed value could make equal vertices look changed.
static_assert(sizeof(GlVertex) == 48);

// The shape records' texture: 16 RGBA float texels a record, 64 records a row.
constexpr int32_t ShapeTexels = 16;
constexpr int32_t ShapeRowTexels = 1024;
// 1024 / 16 gives 64 records a row, and 1024 rows hold 65536 records. A record's number travels in
// a vertex as a float, doubled for masks, so the largest code is 2 x 65536 + 1 = 131073, which a
// float still holds exactly.
constexpr int32_t ShapeRecordsPerRow = ShapeRowTexels / ShapeTexels;
constexpr int32_t MaxShapeRows = 1024;
constexpr GLint ShapeUnit = 7;
constexpr GLint MaskUnit = 6;

// A linked program with its uniform locations, where -1 stands for a uniform the program lacks.
// The cached values mirror what GL keeps in the program object, so a glUniform call made around
// the setters would leave the two apart and make later calls be dropped wrongly.
struct ProgramInfo {
    GLuint program = 0;
    BlendMode blend = BlendMode::Alpha;
    bool customVertex = false; // may move vertices anywhere: its draws have no known bounds
    GLint screen = -1, mainTex = -1, time = -1, clipRect = -1, clipSoftness = -1, clipEnabled = -1, alphaClip = -1;
    GLint outlineWidth = -1, faceDilate = -1, shapeData = -1, maskTex = -1, secondPicture = -1;
    std::unordered_map<std::string, GLint> locations;
    // The values last given to each uniform location, which the program keeps between frames.
    std::vector<std::array<float, 4>> values;

    // True when the uniform needs no call: absent, or already holding these values.
    bool Holds(GLint loc, float x, float y = 0, float z = 0, float w = 0) {
        if (loc < 0) return true;
        if (loc >= 4096) return false;
        const auto i = static_cast<size_t>(loc);
        if (i >= values.size()) values.resize(i + 1, {NAN, NAN, NAN, NAN});
        std::array<float, 4>& v = values[i];
        // NaN never compares equal, so a location never set is always set.
        if (v[0] == x && v[1] == y && v[2] == z && v[3] == w) return true;
        // The new values are recorded before the GL call is made, so whoever gets false must make
        // that call at once, with this program in use.
        v = {x, y, z, w};
        return false;
    }
    // For the program in use.
    void Set(GLint loc, float x) {
        if (!Holds(loc, x)) glUniform1f(loc, x);
    }
    void Set(GLint loc, float x, float y) {
        if (!Holds(loc, x, y)) glUniform2f(loc, x, y);
    }
    void Set(GLint loc, float x, float y, float z, float w) {
        if (!Holds(loc, x, y, z, w)) glUniform4f(loc, x, y, z, w);
    }
    void SetSampler(GLint loc, int unit) {
        if (!Holds(loc, static_cast<float>(unit))) glUniform1i(loc, unit);
    }

    GLint Location(const std::string& name) {
        auto it = locations.find(name);
        // A name the program lacks is kept as -1, so a material property that this shader does not
        // read costs one driver query and just a map lookup from then on.
        if (it != locations.end()) return it->second;
        const GLint loc = glGetUniformLocation(program, name.c_str());
        locations.emplace(name, loc);
        return loc;
    }
};

// Returns 0 and fills error when the stage does not compile; the failed shader object is deleted
// here, so the caller has nothing to free. On success the caller owns the shader.
GLuint CompileStage(GLenum type, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint LinkProgram(const std::string& vertex, const std::string& fragment, std::string& error) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect at the next link, so they are bound before glLinkProgram.
    // The numbers match the first three attributes the vertex arrays are set up with.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_color");
    glBindAttribLocation(p, 2, "a_uv0");
    glLinkProgram(p);
    // A shader attached to a program is merely marked for deletion and goes when the program does,
    // so both can be let go here whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLint FilterOf(FilterMode f) { return f == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }

// Textures and targets by the ids the canvas draws with.
struct TextureEntry {
    GLuint gl = 0;
    const Texture2D* texture = nullptr; // null for a render target's colour
};

// Holds the GL name behind each texture id and counts changes for Render to compare. An entry
// whose texture pointer is null belongs to a GlRenderTarget, which deletes that name itself;
// deleting it here too could free a name GL had since given to something else.
class GlBackend final : public ITextureBackend {
public:
    std::unordered_map<uint32_t, TextureEntry> entries;
    // Textures, render targets and materials all draw ids from this counter. It starts at 1, which
    // leaves 0 free to mean the screen in a Signature and no material in a command.
    uint32_t nextId = 1;
    // Counts every change of what a draw may sample: texels, filters, textures and targets made or gone.
    uint64_t epoch = 0;
    // Counts textures and targets made or gone, which change what a command's texture id resolves to.
    uint64_t structure = 0;

    ~GlBackend() override {
        for (auto& [id, e] : entries)
            if (e.texture) glDeleteTextures(1, &e.gl);
    }

    void Allocate(const Texture2D& t) override {
        ++epoch;
        ++structure;
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Rows of a one-channel texture are as many bytes long as the texture is wide. With GL's
        // default alignment of 4, a row of 5 bytes would be read as 8 and the upload would run
        // past the end of the data.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        const bool rgba = t.Format() == TextureFormat::RGBA32;
        // Zeroed storage, so that sampling next to a block never reads leftovers.
        std::vector<uint8_t> zero(static_cast<size_t>(t.Width()) * static_cast<size_t>(t.Height()) * (rgba ? 4u : 1u),
                                  0);
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, t.Width(), t.Height(), 0, rgba ? GL_RGBA : GL_RED,
                     GL_UNSIGNED_BYTE, zero.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // No mipmaps are made, so the minifying filter has to be one that needs none; GL's default
        // would leave the texture incomplete and sampling black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(t.Filter()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(t.Filter()));
        if (!rgba) {
            // One channel reads as white with that alpha.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        // The entry keeps the address of the texture, whose SignedDistance Render reads later, so
        // Release must run before the texture object dies.
        entries[t.Id()] = {name, &t};
    }

    void Upload(const Texture2D& t, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels,
                int32_t rowLength) override {
        auto it = entries.find(t.Id());
        if (it == entries.end()) return;
        // Texels count in epoch and not in structure: pictures that may sample them are drawn
        // again, but the batches built from the texture's GL name stay good.
        ++epoch;
        glBindTexture(GL_TEXTURE_2D, it->second.gl);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The row length is that of the source image in pixels, which lets a narrow block be read
        // out of a wider one: with w = 10 and rowLength = 256, each row starts 256 pixels after
        // the one before. It is reset below because the setting holds for the whole context.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
        const bool rgba = t.Format() == TextureFormat::RGBA32;
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }

    void FilterChanged(const Texture2D& t) override {
        auto it = entries.find(t.Id());
        if (it == entries.end()) return;
        ++epoch;
        glBindTexture(GL_TEXTURE_2D, it->second.gl);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(t.Filter()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(t.Filter()));
    }

    void Release(uint32_t id) override {
        auto it = entries.find(id);
        if (it == entries.end()) return;
        ++epoch;
        // In Render the id now falls back to white, so a layout that holds the old GL name has to
        // be rebuilt; the structure count makes that happen.
        ++structure;
        if (it->second.texture) glDeleteTextures(1, &it->second.gl);
        entries.erase(it);
    }
};

// A colour texture and a depth-stencil buffer behind one framebuffer. The colour is entered in the
// backend under the target's id, so lists sample it like a texture. The backend is held weakly, so
// a target may outlive it and then frees nothing.
class GlRenderTarget final : public RenderTarget {
public:
    GlRenderTarget(std::weak_ptr<GlBackend> backend, uint32_t id, int32_t w, int32_t h, std::string name)
        : RenderTarget(id, w, h, std::move(name)), backend_(std::move(backend)) {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        // 8-bit RGBA without sRGB conversion: the canvas blends in display space, so the bytes written
        // are already the picture's sRGB values.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        // CreateRenderTarget reads this and drops the object when it is false. The id is
        // registered below either way, and the destructor takes it back.
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (auto b = backend_.lock()) {
            b->entries[id] = {color, nullptr};
            ++b->epoch;
            ++b->structure;
        }
    }
    ~GlRenderTarget() override {
        auto b = backend_.lock();
        if (!b) return; // the context went with the renderer
        b->entries.erase(Id());
        ++b->epoch;
        ++b->structure;
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &depthStencil);
        glDeleteTextures(1, &color);
    }
    GLuint fbo = 0, color = 0, depthStencil = 0;
    bool complete = false;

private:
    std::weak_ptr<GlBackend> backend_;
};

// What must be equal for commands to share a draw call, apart from the texture sharing that Joins
// allows. Programs and materials are compared by address: programs live as long as the renderer,
// and Render keeps the materials alive while it gathers.
struct BatchKey {
    GLuint texture = 0;
    ProgramInfo* program = nullptr;
    Material* material = nullptr;
    bool clip = false;
    Rect clipRect;
    Vector2 softness;
    uint8_t stencilDepth = 0;
    Canvas::StencilOp stencilOp = Canvas::StencilOp::None;
    bool colorWrite = true;
    // The shape stage's second texture: that of the mask it clips to in place of the stencil, or a
    // second picture that some of the batch's triangles show.
    GLuint secondTexture = 0;

    // Equal but for the textures.
    bool SameState(const BatchKey& o) const {
        return program == o.program && material == o.material && clip == o.clip &&
               (!clip || (clipRect == o.clipRect && softness == o.softness)) && stencilDepth == o.stencilDepth &&
               stencilOp == o.stencilOp && colorWrite == o.colorWrite;
    }

    bool operator==(const BatchKey& o) const {
        // Clip rectangle and softness count just when clipping is on, so unclipped commands that
        // carry different leftover rectangles still share a batch.
        return texture == o.texture && program == o.program && material == o.material && clip == o.clip &&
               (!clip || (clipRect == o.clipRect && softness == o.softness)) && stencilDepth == o.stencilDepth &&
               stencilOp == o.stencilOp && colorWrite == o.colorWrite && secondTexture == o.secondTexture;
    }
};

// The pixels a draw may write, as half-open ranges of pixel indices. A triangle writes only the pixels
// whose centres it covers; centres are counted an eighth of a pixel beyond the vertices, far more than
// the rasteriser's rounding, so two draws whose ranges are apart never share a pixel. Tiles a pixel or
// two apart stay apart, where a margin of a whole pixel on each side made them touch.
struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Bounds Everything() {
        const float inf = std::numeric_limits<float>::infinity();
        return {-inf, -inf, inf, inf};
    }
    static Bounds Covering(float minX, float minY, float maxX, float maxY) {
        // An example: a tile from 0 to 10 gives ceil(-0.625) = 0 and floor(9.625) + 1 = 10, the
        // range 0 to 10 with 10 left out. Its neighbour from 10 to 20 starts at ceil(9.375) = 10,
        // so the two do not intersect and may be drawn in either order.
        constexpr float Slack = 0.125f;
        // A draw that covers no centre has an empty range and overlaps nothing.
        return {std::ceil(minX - 0.5f - Slack), std::ceil(minY - 0.5f - Slack), std::floor(maxX - 0.5f + Slack) + 1.0f,
                std::floor(maxY - 0.5f + Slack) + 1.0f};
    }
    bool Intersects(const Bounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void Add(const Bounds& o) {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
};

// One command that draws something: its state, bounds and its indices in the list-order index array.
struct CommandInfo {
    BatchKey key;
    Bounds bounds;
    // Counted in listIndices, which keeps the order of the list; the index buffer is put together
    // from these ranges once the batches are settled.
    uint32_t first = 0;
    uint32_t count = 0;
    int32_t next = -1; // the next command of its chunk
    uint32_t firstVertex = 0, vertexCount = 0;
    bool secondCapable = false; // its own texture may come through the second texture instead
};

// A few neighbouring commands of one batch, so that an overlap test skips most of a long batch.
struct Chunk {
    Bounds bounds;
    // Commands, chunks and batches refer to each other by index, with -1 for none, because their
    // vectors grow while the lists are built and a pointer would not survive that.
    int32_t head = -1, tail = -1;
    int32_t size = 0;
    int32_t next = -1;
};
constexpr int32_t ChunkSize = 8;
// How far back a command looks for a batch of its state; beyond that it starts a new one.
constexpr int32_t LookBack = 64;

// The commands of one draw call. The key may gain a second texture as commands join, while its
// first texture, program and state stay those of the command that opened the batch.
struct Batch {
    BatchKey key;
    Bounds bounds;
    int32_t firstChunk = -1, lastChunk = -1;
    uint32_t first = 0; // in the index buffer as drawn
    uint32_t count = 0;
    bool secondPicture = false; // some of its triangles show the second texture
};

// What a target was last drawn from; drawing the same again would give the same pixels.
struct Signature {
    uint32_t target = 0; // 0: the screen
    // list is the draw list's version, textures and targets are running counts and materials is a
    // hash, so two signatures are compared without looking into the lists themselves.
    uint64_t list = 0;
    uint64_t textures = 0;
    uint64_t targets = 0;
    uint64_t materials = 0;
    int32_t width = 0, height = 0;
    Color clear;
    bool reorder = true;
    bool shapes = true;

    bool operator==(const Signature& o) const {
        return target == o.target && list == o.list && textures == o.textures && targets == o.targets &&
               materials == o.materials && width == o.width && height == o.height && clear.r == o.clear.r &&
               clear.g == o.clear.g && clear.b == o.clear.b && clear.a == o.clear.a && reorder == o.reorder &&
               shapes == o.shapes;
    }
};

// What the batches and the buffers were built from; the same again builds the same.
struct Layout {
    uint64_t list = 0;
    // Narrower than Signature: size, clear colour, texels and material values are left out, since
    // they change the pixels but not the vertices or the batches.
    uint64_t structure = 0;
    uint64_t materials = 0;
    bool reorder = true;
    bool shapes = true;
    bool operator==(const Layout&) const = default;
};

struct DrawnPicture {
    Signature signature;
    bool usesTime = false;
    float time = 0;
};

// Folds v into h so that the order of the values counts. The materials are visited in hash map
// order, which a rehash may change; the hash then differs and costs a redraw or a rebuild, nothing
// more.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Sends the parts of `now` that differ from what the bound buffer holds (`sent`), then keeps `now`
// as the buffer's contents. Answers the bytes sent.
template <class T>
int64_t SyncBuffer(GLenum target, size_t& capacityBytes, std::vector<T>& now, std::vector<T>& sent) {
    const size_t bytes = now.size() * sizeof(T);
    int64_t total = 0;
    if (bytes > capacityBytes) {
        // Growing gives half as much again and at least 64 KiB: 30000 bytes get 65536, 100000 get
        // 150000. The new storage has no defined contents, so the whole array is sent without
        // comparing.
        capacityBytes = std::max<size_t>(bytes + bytes / 2, 64 * 1024);
        glBufferData(target, static_cast<GLsizeiptr>(capacityBytes), nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), now.data());
        total = static_cast<int64_t>(bytes);
    } else {
        // Small blocks find the few changed glyphs of a text; runs split only by short unchanged gaps
        // go as one call.
        constexpr size_t PerBlock = std::max<size_t>(1, 256 / sizeof(T));
        // For 48-byte vertices a block is 256 / 48 = 5 vertices and the gap 20; for 4-byte indices
        // they are 64 and 256.
        constexpr size_t Gap = 4 * PerBlock;
        const size_t same = std::min(now.size(), sent.size());
        const size_t none = static_cast<size_t>(-1);
        size_t run = none, runEnd = 0;
        auto send = [&](size_t from, size_t to) {
            glBufferSubData(target, static_cast<GLintptr>(from * sizeof(T)),
                            static_cast<GLsizeiptr>((to - from) * sizeof(T)), now.data() + from);
            total += static_cast<int64_t>((to - from) * sizeof(T));
        };
        for (size_t i = 0; i < now.size(); i += PerBlock) {
            const size_t end = std::min(now.size(), i + PerBlock);
            // A block that reaches past the old contents counts as changed, and that test comes
            // first so that memcmp never reads beyond them.
            const bool changed = end > same || std::memcmp(now.data() + i, sent.data() + i, (end - i) * sizeof(T)) != 0;
            if (!changed) {
                // An example with vertices: blocks 0 and 15 changed. At 5 and 10 the distance from
                // runEnd is 0 and 5, below 20, so the run stays open and one call sends 0 to 20.
                // Had the next change been at 30, the block at 25 would have closed the run with
                // 25 - 5 = 20, sending 0 to 5.
                if (run != none && i - runEnd >= Gap) {
                    send(run, runEnd);
                    run = none;
                }
                continue;
            }
            if (run == none) run = i;
            runEnd = end;
        }
        if (run != none) send(run, runEnd);
    }
    // The swap keeps both allocations and leaves the older contents in now, so that array must be
    // cleared before it is filled again, as Render does when it rebuilds.
    sent.swap(now);
    return total;
}

uint8_t Scale(uint8_t channel, float factor) {
    // Rounds to nearest: 255 x 0.5 + 0.5 = 128. The factor must lie from 0 to 1, which callers see
    // to with Clamp01, because converting a float too large for a byte is undefined.
    return static_cast<uint8_t>(static_cast<float>(channel) * factor + 0.5f);
}

bool FiniteAll(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Whether a record describes something the shape stage draws as its triangles would.
bool Drawable(const Canvas::MeshShape& s) {
    // A record refused here is not lost: Render leaves its triangles to be drawn in the ordinary
    // way.
    if (!FiniteAll({s.bounds.x, s.bounds.y, s.bounds.width, s.bounds.height, s.centre.x, s.centre.y, s.inner, s.outer}))
        return false;
    if (!(s.bounds.width > 0.0f) || !(s.bounds.height > 0.0f)) return false;
    switch (s.kind) {
    case Canvas::MeshShapeKind::Glow:
    case Canvas::MeshShapeKind::Ring: return s.outer > 0.0f && s.inner >= 0.0f && s.inner < s.outer;
    case Canvas::MeshShapeKind::Arc:
        return s.outer > 0.0f && s.inner >= 0.0f && s.inner < s.outer && s.steps >= 1 && s.steps <= 4096 &&
               std::isfinite(s.from) && s.sweep > 0.0f && s.sweep <= 360.0f;
    case Canvas::MeshShapeKind::Panel:
        if (s.effectCount < 0 || s.effectCount > Canvas::MeshShape::MaxEffects) return false;
        for (int i = 0; i < 4; ++i)
            if (!FiniteAll({s.xs[i], s.ys[i], s.us[i], s.vs[i]})) return false;
        for (int i = 0; i < s.effectCount; ++i)
            if (!FiniteAll({s.effects[i].distance.x, s.effects[i].distance.y})) return false;
        if (!FiniteAll({s.roundedRadius, s.roundedEdge, s.textureSize.x, s.textureSize.y, s.spriteTexels.x,
                        s.spriteTexels.y, s.spriteTexels.width, s.spriteTexels.height}))
            return false;
        if (s.roundedRadius > 0.0f && !(s.textureSize.x > 0.0f && s.textureSize.y > 0.0f &&
                                        s.spriteTexels.width >= 1.0f && s.spriteTexels.height >= 1.0f))
            return false;
        // Grid lines may coincide, which collapses a column or a row, but must not run backwards,
        // and the panel as a whole needs some width and height.
        return s.xs[0] <= s.xs[1] && s.xs[1] <= s.xs[2] && s.xs[2] <= s.xs[3] && s.xs[0] < s.xs[3] &&
               s.ys[0] <= s.ys[1] && s.ys[1] <= s.ys[2] && s.ys[2] <= s.ys[3] && s.ys[0] < s.ys[3];
    }
    return false;
}

// Whether a text's one shadow or outline can be drawn from its glyphs: the mesh is the copies and the
// glyphs as the record says, in whole quads.
bool FoldsGlyphEffect(const Canvas::Mesh& m) {
    const Canvas::MeshGlyphEffect& fx = m.glyphEffect;
    // Ten glyphs with an outline: blockVertices is 40 and copies 4, so the mesh must hold 5 x 40 =
    // 200 vertices. Render takes the glyphs from the last of these blocks, so a mesh of another
    // size keeps its plain triangles.
    if (!m.glyphQuads || (fx.copies != 1 && fx.copies != 4) || fx.blockVertices == 0 || fx.blockVertices % 4 != 0)
        return false;
    // Counted in 64 bits, so that the products cannot wrap and match a small mesh by chance.
    const uint64_t blocks = static_cast<uint64_t>(fx.copies) + 1;
    return m.vertices.size() == blocks * fx.blockVertices && m.indices.size() == blocks * fx.blockIndices &&
           std::isfinite(fx.effect.distance.x) && std::isfinite(fx.effect.distance.y);
}

// A local offset as the atlas offset of the glyph quad at `first` (bottom-left, top-left, top-right,
// bottom-right), which may be slanted.
Vector2 AtlasOffset(const Canvas::Mesh& m, uint32_t first, Vector2 offset) {
    const Canvas::UiVertex &bl = m.vertices[first], &tl = m.vertices[first + 1], &tr = m.vertices[first + 2];
    // offset is solved as a x across + b x up, and the same a and b are applied to the quad's uv
    // edges. For an upright glyph 10 by 20 that spans 0.1 by 0.2 on the atlas, the offset (2, -2)
    // gives det = 200, a = 0.2, b = -0.1 and the result (0.02, -0.02).
    const Vector2 across{tr.position.x - tl.position.x, tr.position.y - tl.position.y};
    const Vector2 up{tl.position.x - bl.position.x, tl.position.y - bl.position.y};
    const float det = across.x * up.y - across.y * up.x;
    // A quad without area has no such solution and gets no offset. Written as a negated
    // comparison, the test also catches NaN.
    if (!(std::fabs(det) > 1e-12f)) return {};
    const float a = (offset.x * up.y - offset.y * up.x) / det, b = (across.x * offset.y - across.y * offset.x) / det;
    return {a * (tr.uv0.x - tl.uv0.x) + b * (tl.uv0.x - bl.uv0.x),
            a * (tr.uv0.y - tl.uv0.y) + b * (tl.uv0.y - bl.uv0.y)};
}

void PutColor(float* t, Canvas::Color32 c) {
    t[0] = static_cast<float>(c.r) / 255.0f;
    t[1] = static_cast<float>(c.g) / 255.0f;
    t[2] = static_cast<float>(c.b) / 255.0f;
    t[3] = static_cast<float>(c.a) / 255.0f;
}

// One record's 16 texels, as the shape stage reads them.
void WriteRecord(const Canvas::MeshShape& s, float* t) {
    // t points at 64 floats, where t[n] is channel n % 4 of texel n / 4. Unused slots are zeroed
    // so that UploadShapes, which compares records byte by byte, sees equal shapes as equal. The
    // positions written below are a contract with the shape fragment stage and must change
    // together with it.
    std::fill(t, t + ShapeTexels * 4, 0.0f);
    t[0] = static_cast<float>(s.kind);
    switch (s.kind) {
    case Canvas::MeshShapeKind::Glow:
        t[1] = s.centre.x, t[2] = s.centre.y, t[3] = s.outer;
        PutColor(t + 4, s.colorA);
        PutColor(t + 8, s.colorB);
        break;
    case Canvas::MeshShapeKind::Ring:
        t[1] = s.centre.x, t[2] = s.centre.y;
        t[4] = s.inner, t[5] = s.outer;
        PutColor(t + 8, s.colorA);
        break;
    case Canvas::MeshShapeKind::Arc:
        t[1] = s.centre.x, t[2] = s.centre.y, t[3] = static_cast<float>(s.steps);
        t[4] = s.inner, t[5] = s.outer, t[6] = s.from, t[7] = s.sweep;
        PutColor(t + 8, s.colorA);
        PutColor(t + 12, s.colorB);
        break;
    case Canvas::MeshShapeKind::Panel:
        t[1] = static_cast<float>(s.effectCount);
        for (int i = 0; i < 4; ++i) {
            t[4 + i] = s.xs[i];
            t[8 + i] = s.ys[i];
            t[12 + i] = s.us[i];
            t[16 + i] = s.vs[i];
        }
        PutColor(t + 20, s.colorA);
        if (s.roundedRadius > 0.0f) {
            // Tells a rounded panel from a plain one, whose floats 48 to 55 stay zero.
            t[2] = 1.0f;
            t[48] = s.roundedRadius, t[49] = s.roundedEdge, t[50] = s.textureSize.x, t[51] = s.textureSize.y;
            t[52] = s.spriteTexels.xMin(), t[53] = s.spriteTexels.yMin(), t[54] = s.spriteTexels.xMax();
            t[55] = s.spriteTexels.yMax();
        }
        for (int i = 0; i < s.effectCount; ++i) {
            const Canvas::MeshShapeEffect& e = s.effects[i];
            // Each effect takes two texels from float 24 on: the first starts at 24, the second at
            // 32, the third at 40. A fourth would land on the corner values at 48.
            float* f = t + 24 + 8 * i;
            f[0] = e.distance.x, f[1] = e.distance.y, f[2] = e.outline ? 1.0f : 0.0f;
            f[3] = e.useGraphicAlpha ? 1.0f : 0.0f;
            PutColor(f + 4, e.color);
        }
        break;
    }
}
// Whether a mask's mesh is one quad of one colour as AddQuad lays it out, untextured by shapes.
bool QuadMask(const Canvas::Mesh& m) {
    if (!m.shapes.empty() || m.vertices.size() != 4 || m.indices.size() != 6) return false;
    // The two triangles must use the corners in this order, because WriteMaskRecord takes vertex 0
    // as the lower left and vertex 2 as the upper right without looking again.
    static constexpr uint32_t order[6] = {0, 1, 2, 2, 3, 0};
    for (size_t i = 0; i < 6; ++i)
        if (m.indices[i] != order[i]) return false;
    const Canvas::UiVertex &bl = m.vertices[0], &tl = m.vertices[1], &tr = m.vertices[2], &br = m.vertices[3];
    // The record has room for one alpha, so a mask whose corners differ in colour is left to the
    // stencil.
    for (const Canvas::UiVertex& v : m.vertices)
        if (!(v.color == bl.color)) return false;
    // The sides must be parallel to the axes in position and uv, and width and height above zero,
    // because WriteMaskRecord divides by both.
    return bl.position.x == tl.position.x && tr.position.x == br.position.x && bl.position.y == br.position.y &&
           tl.position.y == tr.position.y && bl.uv0.x == tl.uv0.x && tr.uv0.x == br.uv0.x && bl.uv0.y == br.uv0.y &&
           tl.uv0.y == tr.uv0.y && bl.position.x < tr.position.x && bl.position.y < tr.position.y &&
           FiniteAll(
               {bl.position.x, bl.position.y, tr.position.x, tr.position.y, bl.uv0.x, bl.uv0.y, tr.uv0.x, tr.uv0.y});
}

// A quad mask's record: the map from screen pixels to the quad's own 0..1 square (two rows), its uv
// rectangle and the alpha its vertices carry, so the shape stage samples the mask where the stencil
// pass would have.
void WriteMaskRecord(const Canvas::Mesh& m, const Canvas::Matrix2D& transform, uint8_t alpha, float* t) {
    std::fill(t, t + ShapeTexels * 4, 0.0f);
    const Canvas::UiVertex &bl = m.vertices[0], &tr = m.vertices[2];
    // Worked in double, since the inverse subtracts products of screen-sized numbers, which would
    // lose digits in float. Render asks TryInvert first, so that det is not zero here.
    const double a = transform.a, b = transform.b, c = transform.c, d = transform.d, tx = transform.tx,
                 ty = transform.ty;
    const double det = a * d - b * c;
    // Screen to local: the inverse of the transform.
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det, itx = (c * ty - d * tx) / det,
                 ity = (b * tx - a * ty) / det;
    const double w = static_cast<double>(tr.position.x) - bl.position.x,
                 h = static_cast<double>(tr.position.y) - bl.position.y;
    // A quad from (0, 0) to (100, 50), scaled by 2 and moved by (10, 20), gives the row 0.005, 0,
    // -0.05 for x and 0, 0.01, -0.2 for y. The screen point (110, 70) then maps to (0.5, 0.5), the
    // middle of the quad.
    t[4] = static_cast<float>(ia / w), t[5] = static_cast<float>(ic / w);
    t[6] = static_cast<float>((itx - bl.position.x) / w);
    t[8] = static_cast<float>(ib / h), t[9] = static_cast<float>(id / h);
    t[10] = static_cast<float>((ity - bl.position.y) / h);
    t[12] = bl.uv0.x, t[13] = bl.uv0.y, t[14] = tr.uv0.x, t[15] = tr.uv0.y;
    t[16] = static_cast<float>(alpha) / 255.0f;
}

using Numbers::Clamp01;

} // namespace

struct GlRenderer::Impl {
    const AssetDatabase* assets = nullptr;
    std::shared_ptr<GlBackend> backend = std::make_shared<GlBackend>();
    // Keyed by GL program name. Each entry is a separate allocation, so the ProgramInfo pointers
    // kept in batches and in the fields below stay valid when the map grows.
    std::unordered_map<GLuint, std::unique_ptr<ProgramInfo>> programs;
    std::shared_ptr<const Shader> defaultShader, sdfShader;
    ProgramInfo* defaultProgram = nullptr;
    ProgramInfo* sdfProgram = nullptr;
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
    std::unordered_map<uint32_t, std::weak_ptr<Material>> materials;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint blitVao = 0, blitVbo = 0, blitIbo = 0;
    size_t vboBytes = 0, iboBytes = 0;
    // This frame's arrays, and what the buffers hold from the last frame drawn.
    std::vector<GlVertex> vertices, sentVertices;
    std::vector<uint32_t> indices, sentIndices;
    std::vector<uint32_t> listIndices;
    std::vector<CommandInfo> infos;
    std::vector<Chunk> chunks;
    std::vector<Batch> batches;
    std::vector<std::shared_ptr<Material>> keepAlive;
    // Shapes: the program that draws them (the default one, when this device builds it), their records,
    // and each command's vertex remapping while its triangles are gathered.
    ProgramInfo* shapeProgram = nullptr;
    GLuint shapeTexture = 0;
    int32_t shapeTextureRows = 0;
    std::vector<float> shapeData, sentShapeData;
    std::vector<uint32_t> remap;
    int32_t layoutShapes = 0;
    // Drawing into a render target changes what other lists sample.
    uint64_t targetEpoch = 0;
    std::vector<DrawnPicture> pictures; // by target, most recent last

    // The batches and buffers of the last list gathered, while `layoutValid`.
    Layout layout;
    bool layoutValid = false;
    int32_t layoutVertices = 0, layoutTriangles = 0;

    // Which materials live and draw as themselves (their property values aside).
    uint64_t MaterialsLiveness() const {
        // Goes into Layout: a changed property value leaves it alone, so the batches survive and
        // just the uniforms differ, while a material made, destroyed or gone alters it and forces
        // a rebuild.
        uint64_t h = materials.size();
        for (const auto& [id, weak] : materials) {
            h = Mix(h, id);
            auto m = weak.lock();
            h = Mix(h, !m ? 3 : m->IsDestroyed() ? 1 : 2);
        }
        return h;
    }

    uint64_t MaterialsSignature() const {
        // Adds each material's revision to what MaterialsLiveness hashes. It covers the whole
        // table and not just the materials the list uses, so a new revision of an unrelated one
        // also makes the next Render draw again.
        uint64_t h = materials.size();
        for (const auto& [id, weak] : materials) {
            h = Mix(h, id);
            if (auto m = weak.lock())
                h = Mix(Mix(h, m->Revision()), m->IsDestroyed() ? 1 : 2);
            else
                h = Mix(h, 3);
        }
        return h;
    }

    // How a command may join a batch. The shape stage's batches hold a second texture for the masks
    // they clip to; a masked command may bring it, and one whose own texture is a batch's mask texture
    // may swap the two: its picture from the second, its mask from the first.
    enum class Join { No, Same, Second, Swapped };
    Join Joins(const BatchKey& b, const CommandInfo& c) const {
        const BatchKey& k = c.key;
        if (b == k) return Join::Same;
        // Short of full equality, a command can share a batch just when the shape program draws it
        // without a material, as the swap bit in the vertices is written for that stage.
        if (!shapeProgram || k.program != shapeProgram || k.material || !b.SameState(k)) return Join::No;
        if (k.secondTexture != 0) {
            if (b.texture == k.texture && b.secondTexture == 0) return Join::Second;
            // Take a batch showing atlas A and a command that shows white inside a mask cut from
            // A. The mask is already in the first slot, so the command joins swapped: white goes
            // into the second slot, or is there already.
            if (c.secondCapable && b.texture == k.secondTexture &&
                (b.secondTexture == 0 || b.secondTexture == k.texture))
                return Join::Swapped;
            return Join::No;
        }
        // An unmasked command has no use for the second slot, so whatever mask the batch holds
        // there does not matter. Its picture may also be the very texture in that slot.
        if (b.texture == k.texture) return Join::Same;
        return c.secondCapable && b.secondTexture == k.texture ? Join::Swapped : Join::No;
    }

    bool Overlaps(const Batch& b, const Bounds& r) const {
        // Tests the whole batch, then its chunks, then single commands, so a batch that lies
        // elsewhere costs one comparison and a distant chunk one more.
        if (!b.bounds.Intersects(r)) return false;
        for (int32_t c = b.firstChunk; c >= 0; c = chunks[static_cast<size_t>(c)].next) {
            const Chunk& ch = chunks[static_cast<size_t>(c)];
            if (!ch.bounds.Intersects(r)) continue;
            for (int32_t i = ch.head; i >= 0; i = infos[static_cast<size_t>(i)].next)
                if (infos[static_cast<size_t>(i)].bounds.Intersects(r)) return true;
        }
        return false;
    }

    // Puts the newest command in the earliest batch of its state that nothing drawn after that batch
    // overlaps, or in a new batch at the end.
    void Place(bool reorder) {
        // The command must already be the last in infos. Joining an earlier batch draws it before
        // everything in the batches after that one, which is right just as long as it shares no
        // pixel with them.
        const int32_t index = static_cast<int32_t>(infos.size()) - 1;
        CommandInfo& info = infos.back();
        const int32_t n = static_cast<int32_t>(batches.size());
        // Without reordering the loop sees the newest batch alone, so commands merge when they are
        // neighbours in the list and not otherwise.
        const int32_t stop = std::max(0, n - (reorder ? LookBack : 1));
        int32_t into = -1;
        Join how = Join::No;
        // The earliest batch of its state that it may join: later batches stay small, so that the
        // commands after it can still reach back past them.
        for (int32_t j = n - 1; j >= stop; --j) {
            const Batch& b = batches[static_cast<size_t>(j)];
            // Joining is tried before the overlap test, because a batch draws its commands in list
            // order and the new one may therefore cover others in the batch it joins. With batches
            // of text, panels and text, a new panel clear of the last text joins the second batch;
            // one that touches that text stops there and opens a fourth.
            if (const Join join = Joins(b.key, info); join != Join::No) {
                into = j;
                how = join;
            }
            if (!reorder || Overlaps(b, info.bounds)) break;
        }
        // The key gains the texture once the search is over; the loop may pass several candidates
        // before the earliest is known, and the others must stay as they are.
        if (how == Join::Second) batches[static_cast<size_t>(into)].key.secondTexture = info.key.secondTexture;
        if (how == Join::Swapped) {
            Batch& joined = batches[static_cast<size_t>(into)];
            // The command's picture takes the second slot, as the first already holds what it
            // needs or serves the batch's other commands. In the vertices an unmasked code goes
            // from 0 to 1 and that of the first record from 2 to 3, so the record can still be
            // told.
            joined.key.secondTexture = info.key.texture;
            joined.secondPicture = true;
            // The low bit of a vertex's mask code swaps the textures.
            for (uint32_t v = info.firstVertex; v < info.firstVertex + info.vertexCount; ++v) vertices[v].mask += 1.0f;
        }
        if (into < 0) {
            Batch b;
            b.key = info.key;
            b.bounds = info.bounds;
            batches.push_back(b);
            into = n;
        }
        Batch& b = batches[static_cast<size_t>(into)];
        b.bounds.Add(info.bounds);
        // A full chunk is closed and a new one linked behind it. The chunks of one batch lie
        // scattered through the vector as other batches add theirs, hence the links.
        if (b.lastChunk < 0 || chunks[static_cast<size_t>(b.lastChunk)].size >= ChunkSize) {
            Chunk c;
            c.bounds = info.bounds;
            c.head = index;
            chunks.push_back(c);
            const int32_t ci = static_cast<int32_t>(chunks.size()) - 1;
            if (b.lastChunk >= 0)
                chunks[static_cast<size_t>(b.lastChunk)].next = ci;
            else
                b.firstChunk = ci;
            b.lastChunk = ci;
        } else {
            Chunk& c = chunks[static_cast<size_t>(b.lastChunk)];
            c.bounds.Add(info.bounds);
            infos[static_cast<size_t>(c.tail)].next = index;
        }
        Chunk& c = chunks[static_cast<size_t>(b.lastChunk)];
        c.tail = index;
        ++c.size;
    }

    // Built at the first draw rather than with the renderer: a first frame that is a bare clear (the
    // opening's) then shows without waiting for the compiler.
    void EnsurePrograms() {
        if (defaultProgram) return;
        std::string error;
        // The default program draws shapes too, so that shapes and triangles share its batches.
        defaultProgram = Build(GlShaders::ShapeVertex, GlShaders::ShapeFragment, BlendMode::Alpha, error);
        if (defaultProgram) {
            // Build marks a program as moving vertices whenever its vertex stage is not
            // DefaultVertex, so the mark is taken back for the built-in stages. Left on, each of
            // their draws would count as overlapping everything, and commands could no longer be
            // moved past them.
            defaultProgram->customVertex = false;
            shapeProgram = defaultProgram;
        } else {
            Log::Warning("Shapes are drawn as triangles: the shape shader does not build on this device: " + error);
            defaultProgram = Build(GlShaders::DefaultVertex, GlShaders::DefaultFragment, BlendMode::Alpha, error);
        }
        if (!defaultProgram) throw InvalidOperationError("The default UI shader does not build: " + error);
        sdfProgram = Build(GlShaders::SdfVertex, GlShaders::SdfFragment, BlendMode::Alpha, error);
        if (!sdfProgram) {
            // Both are cleared so that the next call tries again; a default program left set would
            // make the test at the top return with no text program.
            defaultProgram = shapeProgram = nullptr;
            throw InvalidOperationError("The text shader does not build: " + error);
        }
        sdfProgram->customVertex = false;
        defaultShader = std::make_shared<Shader>("UI/Default", BlendMode::Alpha, defaultProgram->program);
        sdfShader = std::make_shared<Shader>("UI/SdfText", BlendMode::Alpha, sdfProgram->program);
        shaders["UI/Default"] = defaultShader;
        shaders["UI/SdfText"] = sdfShader;
    }

    ProgramInfo* Build(const std::string& vertex, const std::string& fragmentBody, BlendMode blend,
                       std::string& error) {
        const GLuint p = LinkProgram(vertex, GlShaders::WithPrelude(fragmentBody), error);
        if (!p) return nullptr;
        auto info = std::make_unique<ProgramInfo>();
        info->program = p;
        info->blend = blend;
        info->customVertex = vertex != GlShaders::DefaultVertex;
        // A uniform the linker dropped or the source never had answers -1, which Holds treats as
        // already set, so Render can set these without asking which program has what.
        info->screen = glGetUniformLocation(p, "u_screen");
        info->mainTex = glGetUniformLocation(p, "_MainTex");
        info->time = glGetUniformLocation(p, "_Time");
        info->clipRect = glGetUniformLocation(p, "_ClipRect");
        info->clipSoftness = glGetUniformLocation(p, "_ClipSoftness");
        info->clipEnabled = glGetUniformLocation(p, "_ClipEnabled");
        info->alphaClip = glGetUniformLocation(p, "_AlphaClip");
        info->outlineWidth = glGetUniformLocation(p, "_OutlineWidth");
        info->faceDilate = glGetUniformLocation(p, "_FaceDilate");
        info->shapeData = glGetUniformLocation(p, "_ShapeData");
        info->maskTex = glGetUniformLocation(p, "_MaskTex");
        info->secondPicture = glGetUniformLocation(p, "_SecondPicture");
        ProgramInfo* raw = info.get();
        programs[p] = std::move(info);
        return raw;
    }

    // Sends this frame's records, whole rows of them; answers the bytes sent.
    int64_t UploadShapes() {
        const int32_t records = static_cast<int32_t>(shapeData.size() / (ShapeTexels * 4));
        // Rounded up to whole rows: 70 records need (70 + 63) / 64 = 2 rows, and the rest of the
        // second row is filled with zeros.
        const int32_t rows = (records + ShapeRecordsPerRow - 1) / ShapeRecordsPerRow;
        shapeData.resize(static_cast<size_t>(rows) * ShapeRowTexels * 4, 0.0f);
        // The texture is bound on its own unit, so unit 0 keeps what it had. Unit 0 is made active
        // again at the end, which Render's binding cache counts on.
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + ShapeUnit));
        if (!shapeTexture) {
            glGenTextures(1, &shapeTexture);
            glBindTexture(GL_TEXTURE_2D, shapeTexture);
            // Float textures of this format cannot be filtered in GLES 3.0; with a linear filter
            // the texture would count as incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, shapeTexture);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // The texture grows but never shrinks, and starts with at least 4 rows, 256 records. Fresh
        // storage holds nothing known, so the copy of what was sent is dropped and every row goes
        // up.
        if (rows > shapeTextureRows) {
            shapeTextureRows = std::max(rows, 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, ShapeRowTexels, shapeTextureRows, 0, GL_RGBA, GL_FLOAT, nullptr);
            sentShapeData.clear();
        }
        // Only the records that differ from what the texture holds, a run of them a call within a row.
        constexpr size_t RecordFloats = ShapeTexels * 4;
        const size_t known = sentShapeData.size() / RecordFloats;
        int64_t sent = 0;
        for (int32_t row = 0; row < rows; ++row) {
            int32_t run = -1;
            // k runs one past the row's last record. That step counts as unchanged and so closes a
            // run that reaches the end of the row.
            for (int32_t k = 0; k <= ShapeRecordsPerRow; ++k) {
                const size_t record = static_cast<size_t>(row) * ShapeRecordsPerRow + static_cast<size_t>(k);
                const bool changed = k < ShapeRecordsPerRow &&
                                     (record >= known || std::memcmp(shapeData.data() + record * RecordFloats,
                                                                     sentShapeData.data() + record * RecordFloats,
                                                                     RecordFloats * sizeof(float)) != 0);
                if (changed && run < 0) run = k;
                if (changed || run < 0) continue;
                // If records 3 to 5 of a row changed, the run closes at k = 6 and one call writes
                // 48 texels from x = 48, which is 768 bytes.
                const size_t from = static_cast<size_t>(row) * ShapeRecordsPerRow + static_cast<size_t>(run);
                glTexSubImage2D(GL_TEXTURE_2D, 0, run * ShapeTexels, row, (k - run) * ShapeTexels, 1, GL_RGBA, GL_FLOAT,
                                shapeData.data() + from * RecordFloats);
                sent += static_cast<int64_t>(static_cast<size_t>(k - run) * RecordFloats * sizeof(float));
                run = -1;
            }
        }
        glActiveTexture(GL_TEXTURE0);
        sentShapeData.swap(shapeData);
        return sent;
    }

    ProgramInfo* ProgramOf(const Shader& s) {
        // Null for a shader whose program this renderer did not build; Render then draws the
        // command as if it had no material.
        auto it = programs.find(s.ProgramId());
        return it == programs.end() ? nullptr : it->second.get();
    }

    const TextureEntry* Texture(uint32_t id) const {
        auto it = backend->entries.find(id);
        return it == backend->entries.end() ? nullptr : &it->second;
    }
};

GlRenderer::GlRenderer(const AssetDatabase& assets) : impl_(std::make_unique<Impl>()) {
    impl_->assets = &assets;

    // Attributes, strides and the index buffer binding are recorded in the vertex array, so
    // drawing needs just that bound. The GL_ARRAY_BUFFER binding is not part of it, which is why
    // the uploads bind that buffer again.
    auto makeVertexArray = [](GLuint& vao, GLuint& vbo, GLuint& ibo) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                              reinterpret_cast<void*>(offsetof(GlVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                              reinterpret_cast<void*>(offsetof(GlVertex, r)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                              reinterpret_cast<void*>(offsetof(GlVertex, u)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                              reinterpret_cast<void*>(offsetof(GlVertex, shape)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                              reinterpret_cast<void*>(offsetof(GlVertex, er)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                              reinterpret_cast<void*>(offsetof(GlVertex, eu)));
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                              reinterpret_cast<void*>(offsetof(GlVertex, mask)));
        glBindVertexArray(0);
    };
    makeVertexArray(impl_->vao, impl_->vbo, impl_->ibo);
    // Blits have buffers of their own, so that the canvas's stay as the last frame left them.
    makeVertexArray(impl_->blitVao, impl_->blitVbo, impl_->blitIbo);

    // Stands in wherever an id has no entry. It has to exist before the first Render and as long
    // as the renderer does, because lookups of its id are used without a null check.
    white_ = CreateTexture(1, 1, TextureFormat::RGBA32, "WhiteTexture", FilterMode::Point);
    white_->SetPixel(0, 0, {255, 255, 255, 255});
    white_->Apply();

    // The viewport a context starts with has the size of its window, which serves until
    // SetScreenSize is called.
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    screenWidth_ = std::max(1, viewport[2]);
    screenHeight_ = std::max(1, viewport[3]);
}

GlRenderer::~GlRenderer() {
    // The target and the white texture are let go while the backend still exists, so that their GL
    // objects go with them if these were the last references.
    active_.reset();
    white_.reset();
    const GLuint buffers[4] = {impl_->vbo, impl_->ibo, impl_->blitVbo, impl_->blitIbo};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[2] = {impl_->vao, impl_->blitVao};
    glDeleteVertexArrays(2, arrays);
    if (impl_->shapeTexture) glDeleteTextures(1, &impl_->shapeTexture);
    for (auto& [name, p] : impl_->programs) glDeleteProgram(name);
}

std::string GlRenderer::DeviceName() const {
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "";
}

void GlRenderer::SetScreenSize(int32_t width, int32_t height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

std::shared_ptr<Texture2D> GlRenderer::CreateTexture(int32_t width, int32_t height, TextureFormat format,
                                                     std::string name, FilterMode filter) {
    return std::make_shared<Texture2D>(impl_->backend, impl_->backend->nextId++, width, height, format, std::move(name),
                                       filter);
}

std::shared_ptr<const Shader> GlRenderer::FindShader(std::string_view resourcePath) {
    impl_->EnsurePrograms();
    if (auto it = impl_->shaders.find(resourcePath); it != impl_->shaders.end()) return it->second;
    // The path is checked before it reaches the asset database; to the caller a refused one looks
    // like a missing shader.
    if (!AssetDatabase::IsSafeResourcePath(resourcePath)) return nullptr;
    auto json = impl_->assets->LoadJson(resourcePath);
    if (!json || !json->is_object() || json->value("$type", std::string()) != "Shader") return nullptr;
    std::string fragment, vertex, blend = "Alpha";
    Json::Read(*json, "Fragment", fragment);
    Json::Read(*json, "Vertex", vertex);
    Json::Read(*json, "Blend", blend);
    if (fragment.empty()) {
        Log::Warning("Shader '" + std::string(resourcePath) + "' has no fragment stage.");
        return nullptr;
    }
    const BlendMode mode = blend == "Additive" ? BlendMode::Additive : BlendMode::Alpha;
    std::string error;
    // Without a vertex stage of its own the shader gets DefaultVertex, so its draws keep known
    // bounds and can be reordered. With another one they count as covering everything.
    ProgramInfo* p =
        impl_->Build(vertex.empty() ? std::string(GlShaders::DefaultVertex) : vertex, fragment, mode, error);
    if (!p) {
        Log::Warning("Shader '" + std::string(resourcePath) + "' is not supported on this device: " + error);
        return nullptr;
    }
    // Success is cached for the life of the renderer; a failure is not, so the next call loads and
    // builds again.
    auto shader = std::make_shared<Shader>(std::string(resourcePath), mode, p->program);
    impl_->shaders.emplace(std::string(resourcePath), shader);
    return shader;
}

std::shared_ptr<Material> GlRenderer::CreateMaterial(std::shared_ptr<const Shader> shader, std::string name) {
    RequireNotNull(shader, "shader");
    auto m = std::make_shared<Material>(impl_->backend->nextId++, std::move(shader), std::move(name));
    // Forget materials that are gone, so the table does not grow with churn.
    for (auto it = impl_->materials.begin(); it != impl_->materials.end();)
        it = it->second.expired() ? impl_->materials.erase(it) : std::next(it);
    impl_->materials[m->Id()] = m;
    return m;
}

std::shared_ptr<RenderTarget> GlRenderer::CreateRenderTarget(int32_t width, int32_t height, std::string name) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        throw ArgumentOutOfRangeError("width", "A render target needs a size from 1 to 8192.");
    auto t = std::make_shared<GlRenderTarget>(impl_->backend, impl_->backend->nextId++, width, height, std::move(name));
    if (!t->complete) {
        Log::Warning("Render target '" + t->Name() + "' is not complete on this device.");
        return nullptr;
    }
    return t;
}

// Forgets what each target shows, so the next Render draws. The batches and buffers stay, and an
// unchanged list is drawn from them.
void GlRenderer::Invalidate() { impl_->pictures.clear(); }

bool GlRenderer::ShapesSupported() const {
    // Asking builds the programs if nothing has yet, since whether shapes work is known just after
    // their shader has been tried on this device.
    impl_->EnsurePrograms();
    return impl_->shapeProgram != nullptr;
}

bool GlRenderer::DrawsShapes() const { return shapes_ && ShapesSupported(); }

// Draws the list into the active target, or onto the screen when there is none. There are three
// outcomes: nothing to do, a redraw from the batches and buffers already there, or a full gather
// and upload. The figures in stats_ describe this call alone.
void GlRenderer::Render(const Canvas::DrawList& list) {
    Impl& im = *impl_;
    // An empty list is a clear, which needs no program: whether shapes would be drawn is not asked.
    if (!list.commands.empty()) im.EnsurePrograms();
    const bool drawsShapes = list.commands.empty() ? shapes_ : DrawsShapes();
    stats_ = {};
    stats_.commands = static_cast<int32_t>(list.commands.size());

    // Target.
    int32_t width = screenWidth_, height = screenHeight_;
    GLuint fbo = 0;
    auto* target = dynamic_cast<GlRenderTarget*>(active_.get());
    if (target) {
        fbo = target->fbo;
        width = target->Width();
        height = target->Height();
    }

    // The target still shows this list when nothing it depends on has changed since it was drawn.
    Signature signature;
    signature.target = target ? target->Id() : 0;
    signature.list = list.version;
    signature.textures = im.backend->epoch;
    signature.targets = im.targetEpoch;
    signature.materials = im.MaterialsSignature();
    signature.width = width;
    signature.height = height;
    signature.clear = clear_;
    signature.reorder = reorder_;
    signature.shapes = drawsShapes;
    auto picture = std::find_if(im.pictures.begin(), im.pictures.end(),
                                [&](const DrawnPicture& p) { return p.signature.target == signature.target; });
    // A list of version 0 is never taken as unchanged, here or for the layout below, and is
    // gathered anew at each call.
    if (list.version != 0 && picture != im.pictures.end() && picture->signature == signature &&
        (!picture->usesTime || picture->time == time_)) {
        stats_.skipped = true;
        return;
    }

    // A list drawn again unchanged (invalidated, its textures' texels or the time changed) has the
    // batches and the buffers of the last time.
    const Layout layout{list.version, im.backend->structure, im.MaterialsLiveness(), reorder_, drawsShapes};
    const bool rebuild = list.version == 0 || !im.layoutValid || !(layout == im.layout);
    if (rebuild) {
        im.layout = layout;
        im.layoutValid = list.version != 0;
        // Gather: one vertex array in list order, each command placed in a batch.
        im.vertices.clear();
        im.listIndices.clear();
        im.infos.clear();
        im.chunks.clear();
        im.batches.clear();
        im.keepAlive.clear();
        im.shapeData.clear();
        const bool shapes = drawsShapes;
        int32_t shapeCount = 0, maskCount = 0;
        uint32_t lastTextureId = 0;
        const TextureEntry* lastTexture = nullptr;
        auto programOf = [&](const Canvas::DrawCommand& c) {
            const TextureEntry* e = im.Texture(c.texture);
            return e && e->texture && e->texture->SignedDistance() ? im.sdfProgram : im.defaultProgram;
        };
        // A mask the shape stage clips to in place of the stencil, so that its steps need no draws of
        // their own: a top-level mask that hides its graphic, one quad of one colour, every masked child
        // drawn by the default stage. Answers the index of its pop, or 0 when the stencil draws it.
        auto analyticMaskEnd = [&](size_t at) -> size_t {
            // Reads ahead from the push without changing anything, so after a refusal the main
            // loop can still draw push, children and pop with the stencil.
            const Canvas::DrawCommand& push = list.commands[at];
            if (!shapes || push.stencilOp != Canvas::StencilOp::Push || push.stencilDepth != 0 || push.colorWrite ||
                push.material != 0 || push.clip || !push.mesh || !QuadMask(*push.mesh) ||
                programOf(push) != im.shapeProgram || shapeCount >= ShapeRecordsPerRow * MaxShapeRows)
                return 0;
            Canvas::Matrix2D inverse;
            if (!push.transform.TryInvert(inverse)) return 0;
            // Bounds the look ahead, so that a long list with many pushes does not cost a full
            // scan for each; a mask whose pop lies further off goes to the stencil.
            constexpr size_t MaxChildren = 256;
            for (size_t j = at + 1; j < list.commands.size() && j <= at + MaxChildren; ++j) {
                const Canvas::DrawCommand& c = list.commands[j];
                // The first pop must undo this very push: the same mesh, from depth 1. Answering 0
                // for a refusal is unambiguous, as a pop comes after its push and so never at
                // index 0.
                if (c.stencilOp == Canvas::StencilOp::Pop)
                    return c.stencilDepth == 1 && c.mesh == push.mesh && !c.colorWrite ? j : 0;
                // A mask inside this one would need two at once, and a vertex carries the code of
                // one record.
                if (c.stencilOp != Canvas::StencilOp::None || c.stencilDepth > 1) return 0;
                // A child drawn by another program or with a material cannot be relied on to clip
                // to the record, so the whole mask stays with the stencil.
                if (c.stencilDepth == 1 && (c.material != 0 || programOf(c) != im.shapeProgram)) return 0;
            }
            return 0;
        };
        size_t maskPop = 0;
        float maskRecord = 0.0f;
        GLuint maskTexture = 0;
        for (size_t at = 0; at < list.commands.size(); ++at) {
            const Canvas::DrawCommand& cmd = list.commands[at];
            // The push had no draw of its own, so its pop is passed over as well; drawn, it would
            // count down a stencil that was never counted up.
            if (maskPop != 0 && at == maskPop) {
                maskPop = 0;
                continue;
            }
            if (maskPop == 0 && cmd.stencilOp == Canvas::StencilOp::Push) {
                if (const size_t pop = analyticMaskEnd(at)) {
                    const TextureEntry* e = im.Texture(cmd.texture);
                    if (!e) e = im.Texture(white_->Id());
                    im.shapeData.resize(im.shapeData.size() + ShapeTexels * 4);
                    WriteMaskRecord(*cmd.mesh, cmd.transform,
                                    Scale(cmd.mesh->vertices[0].color.a, Clamp01(cmd.color.a)),
                                    im.shapeData.data() + im.shapeData.size() - ShapeTexels * 4);
                    // The record + 1, times two: the low bit is left for swapping the textures.
                    maskRecord = 2.0f * static_cast<float>(++shapeCount);
                    ++maskCount;
                    maskTexture = e->gl;
                    maskPop = pop;
                    continue;
                }
            }
            const bool masked = maskPop != 0 && cmd.stencilDepth == 1;
            const float maskValue = masked ? maskRecord : 0.0f;
            if (!cmd.mesh || cmd.mesh->vertices.empty() || cmd.mesh->indices.empty()) continue;
            CommandInfo info;
            BatchKey& key = info.key;
            if (!lastTexture || cmd.texture != lastTextureId) {
                lastTextureId = cmd.texture;
                lastTexture = im.Texture(cmd.texture);
                if (!lastTexture) lastTexture = im.Texture(white_->Id());
            }
            const TextureEntry* tex = lastTexture;
            key.texture = tex->gl;
            if (cmd.material != 0) {
                auto it = im.materials.find(cmd.material);
                if (it != im.materials.end()) {
                    if (auto m = it->second.lock(); m && !m->IsDestroyed()) {
                        key.material = m.get();
                        key.program = im.ProgramOf(*m->GetShader());
                        // The key has a plain pointer, so the material is held here until the end
                        // of Render. Checking the last entry alone avoids repeats within a run of
                        // commands; a repeat elsewhere does no harm.
                        if (im.keepAlive.empty() || im.keepAlive.back() != m) im.keepAlive.push_back(std::move(m));
                    }
                }
            }
            // Reached without a material, or when it is gone, destroyed or of an unknown program:
            // the texture alone then picks the text program or the default one.
            if (!key.program) {
                key.material = nullptr;
                key.program = (tex->texture && tex->texture->SignedDistance()) ? im.sdfProgram : im.defaultProgram;
            }
            key.clip = cmd.clip;
            key.clipRect = cmd.clipRect;
            key.softness = cmd.clipSoftness;
            // A mask handled by the shape stage needs no stencil, so its children get depth 0 and
            // can share batches with unmasked commands.
            key.stencilDepth = masked ? 0 : cmd.stencilDepth;
            key.stencilOp = cmd.stencilOp;
            key.colorWrite = cmd.colorWrite;
            key.secondTexture = masked ? maskTexture : 0;

            const uint32_t base = static_cast<uint32_t>(im.vertices.size());
            const float cr = Clamp01(cmd.color.r), cg = Clamp01(cmd.color.g), cb = Clamp01(cmd.color.b),
                        ca = Clamp01(cmd.color.a);
            const Canvas::Matrix2D& m = cmd.transform;
            float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
            // Adds a vertex already transformed and tinted, rather than leaving that to uniforms,
            // which is what lets commands with different transforms and colours share a draw call.
            // It answers the vertex's index in the whole array.
            auto emit = [&](Vector2 local, uint8_t r, uint8_t g, uint8_t b, uint8_t a, const Canvas::Vector4& uv,
                            float shape) {
                const Vector2 p = m.Apply(local);
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
                im.vertices.push_back({p.x, p.y, Scale(r, cr), Scale(g, cg), Scale(b, cb), Scale(a, ca), uv.x, uv.y,
                                       uv.z, uv.w, shape, 0, 0, 0, 0, 0.0f, 0.0f, maskValue});
                return static_cast<uint32_t>(im.vertices.size()) - 1;
            };
            const Canvas::Mesh& mesh = *cmd.mesh;
            const uint32_t first = static_cast<uint32_t>(im.listIndices.size());
            const uint32_t count = mesh.VertexCount();
            if (shapes && key.program == im.sdfProgram && !key.material && FoldsGlyphEffect(mesh)) {
                // Only the glyphs, each vertex with its copies' colour and offset on the atlas.
                const Canvas::MeshGlyphEffect& fx = mesh.glyphEffect;
                // The copies come first in the mesh, so the glyphs start after copies x
                // blockVertices. With 4 copies of 40 vertices that is 160: vertices 160 to 199 are
                // emitted as base + 0 to base + 39, and mesh index 165 becomes base + 5 below.
                const uint32_t from = fx.blockVertices * static_cast<uint32_t>(fx.copies);
                const Canvas::Color32 ec = fx.effect.color;
                for (uint32_t q = from; q < count; q += 4) {
                    const Vector2 off = AtlasOffset(mesh, q, fx.effect.distance);
                    for (uint32_t k = q; k < q + 4; ++k) {
                        const Canvas::UiVertex& v = mesh.vertices[k];
                        const uint32_t at = emit(v.position.XY(), v.color.r, v.color.g, v.color.b, v.color.a, v.uv0,
                                                 static_cast<float>(fx.copies));
                        GlVertex& gv = im.vertices[at];
                        // The integer division rounds down: an effect alpha of 128 on a glyph
                        // alpha of 200 gives 25600 / 255 = 100. The command's alpha is applied
                        // after it, as for the glyph itself.
                        const uint8_t alpha = fx.effect.useGraphicAlpha
                                                  ? static_cast<uint8_t>((static_cast<int>(ec.a) * v.color.a) / 255)
                                                  : ec.a;
                        gv.er = Scale(ec.r, cr), gv.eg = Scale(ec.g, cg), gv.eb = Scale(ec.b, cb);
                        gv.ea = Scale(alpha, ca);
                        gv.eu = off.x, gv.ev = off.y;
                    }
                }
                const size_t firstIndex = static_cast<size_t>(fx.blockIndices) * static_cast<size_t>(fx.copies);
                for (size_t k = firstIndex; k < mesh.indices.size(); ++k) {
                    const uint32_t i = mesh.indices[k];
                    if (i < from || i >= count) continue;
                    im.listIndices.push_back(base + i - from);
                }
            } else if (!shapes || mesh.shapes.empty() || key.program != im.shapeProgram) {
                for (const Canvas::UiVertex& v : mesh.vertices)
                    emit(v.position.XY(), v.color.r, v.color.g, v.color.b, v.color.a, v.uv0, 0.0f);
                for (uint32_t i : mesh.indices) {
                    if (i >= count) continue; // a broken mesh must not read another's vertices
                    im.listIndices.push_back(base + i);
                }
                // Plain triangles can read their picture from either slot, which the swap in Joins
                // relies on.
                info.secondCapable = shapes && key.program == im.shapeProgram && !key.material;
            } else {
                // The triangles no shape stands for, with only the vertices they use, and a quad a shape.
                im.remap.assign(count, std::numeric_limits<uint32_t>::max());
                // Copies a stretch of the mesh's indices and emits a vertex the first time one
                // names it; remap holds its new index from then on. Vertices that just the
                // replaced triangles used are thus never uploaded.
                auto triangles = [&](size_t from, size_t to) {
                    for (size_t k = from; k < to; ++k) {
                        const uint32_t i = mesh.indices[k];
                        if (i >= count) continue;
                        if (im.remap[i] == std::numeric_limits<uint32_t>::max()) {
                            const Canvas::UiVertex& v = mesh.vertices[i];
                            im.remap[i] =
                                emit(v.position.XY(), v.color.r, v.color.g, v.color.b, v.color.a, v.uv0, 0.0f);
                        }
                        im.listIndices.push_back(im.remap[i]);
                    }
                };
                // Quads reach a pixel and a half beyond the shape for its soft edge.
                const float scale = std::min(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
                // The margin is in the mesh's units, so it is divided by the smaller of the two
                // axis scales: at scale 2 it is 0.75, at 0.5 it is 3. A transform squashed flat
                // gets none, which avoids dividing by almost nothing.
                const float margin = scale > 1e-6f ? 1.5f / scale : 0.0f;
                size_t cursor = 0;
                // Drawn wholly by shapes that need no texture, it batches with the plain white.
                bool textureFree = true;
                bool texturedPanel = false;
                for (const Canvas::MeshShape& shape : mesh.shapes) {
                    const size_t from = shape.firstIndex;
                    // A record passed over leaves cursor where it is, so its triangles are drawn
                    // with the next stretch. Records are expected in order of firstIndex; one that
                    // starts before the cursor covers indices already dealt with.
                    if (from < cursor || shape.indexCount == 0 || shape.indexCount > mesh.indices.size() - from ||
                        shapeCount >= ShapeRecordsPerRow * MaxShapeRows || !Drawable(shape))
                        continue;
                    if (from > cursor) textureFree = false;
                    // Triangles before the shape go out first, which keeps the mesh's drawing
                    // order. With 30 indices and a shape over 6 to 17, the result is indices 0 to
                    // 5, the quad, then 18 to 29.
                    triangles(cursor, from);
                    cursor = from + shape.indexCount;
                    // A panel without rounded corners needs the command's own texture in the first
                    // slot, so neither the change to white nor a swap of the textures is open to
                    // it.
                    if (shape.kind == Canvas::MeshShapeKind::Panel && !(shape.roundedRadius > 0.0f)) {
                        textureFree = false;
                        texturedPanel = true;
                    }
                    im.shapeData.resize(im.shapeData.size() + ShapeTexels * 4);
                    WriteRecord(shape, im.shapeData.data() + im.shapeData.size() - ShapeTexels * 4);
                    // Record numbers are stored plus one, because 0 in a vertex means no shape.
                    // Masks take numbers from the same count, as both kinds of record share the
                    // texture.
                    const float id = static_cast<float>(++shapeCount);
                    const Rect& r = shape.bounds;
                    const float qx0 = r.xMin() - margin, qy0 = r.yMin() - margin, qx1 = r.xMax() + margin,
                                qy1 = r.yMax() + margin;
                    // The uv carries the local position instead of one on the atlas, so the stage
                    // can place a pixel within the shape whatever the transform. The white corners
                    // pass on the command's tint alone.
                    const uint32_t q = emit({qx0, qy0}, 255, 255, 255, 255, {qx0, qy0, 0, 0}, id);
                    emit({qx0, qy1}, 255, 255, 255, 255, {qx0, qy1, 0, 0}, id);
                    emit({qx1, qy1}, 255, 255, 255, 255, {qx1, qy1, 0, 0}, id);
                    emit({qx1, qy0}, 255, 255, 255, 255, {qx1, qy0, 0, 0}, id);
                    for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) im.listIndices.push_back(q + k);
                }
                if (cursor < mesh.indices.size()) textureFree = false;
                triangles(cursor, mesh.indices.size());
                if (textureFree) key.texture = im.Texture(white_->Id())->gl;
                // Panels sample the first texture themselves.
                info.secondCapable = !texturedPanel && !key.material;
            }
            info.first = first;
            info.firstVertex = base;
            info.vertexCount = static_cast<uint32_t>(im.vertices.size()) - base;
            info.count = static_cast<uint32_t>(im.listIndices.size()) - first;
            if (info.count == 0) {
                // Takes back vertices emitted for a draw that has no valid index, so they are
                // neither uploaded nor counted.
                im.vertices.resize(base);
                continue;
            }
            // A vertex that is not a finite number, or a shader that places vertices itself, leaves the
            // draw's reach unknown: it overlaps everything.
            if (key.program->customVertex || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) ||
                !std::isfinite(y1))
                info.bounds = Bounds::Everything();
            else
                info.bounds = Bounds::Covering(x0, y0, x1, y1);
            // Place reads the command from the end of infos, so it must be added first.
            im.infos.push_back(info);
            im.Place(reorder_);
        }
        // The index buffer in drawing order: batch by batch, each batch's commands in list order.
        im.indices.clear();
        for (Batch& b : im.batches) {
            // A batch's ranges are copied out side by side, so glDrawElements needs one offset and
            // one count. If commands 0 and 2 share a batch and 1 has its own, the buffer holds the
            // indices of 0, 2, 1.
            b.first = static_cast<uint32_t>(im.indices.size());
            for (int32_t c = b.firstChunk; c >= 0; c = im.chunks[static_cast<size_t>(c)].next)
                for (int32_t i = im.chunks[static_cast<size_t>(c)].head; i >= 0;
                     i = im.infos[static_cast<size_t>(i)].next) {
                    const CommandInfo& info = im.infos[static_cast<size_t>(i)];
                    im.indices.insert(im.indices.end(), im.listIndices.begin() + info.first,
                                      im.listIndices.begin() + info.first + info.count);
                }
            b.count = static_cast<uint32_t>(im.indices.size()) - b.first;
        }
        im.layoutVertices = static_cast<int32_t>(im.vertices.size());
        im.layoutTriangles = static_cast<int32_t>(im.indices.size() / 3);
        // Mask records share the count but draw nothing themselves, so they are left out of the
        // figure.
        im.layoutShapes = shapeCount - maskCount;
    }
    stats_.vertices = im.layoutVertices;
    stats_.triangles = im.layoutTriangles;
    stats_.shapes = im.layoutShapes;

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor test and the colour and stencil write masks, so these are reset
    // before it; a leftover setting would let parts of the old picture through.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ++frames_;

    bool usesTime = false;
    if (!im.batches.empty()) {
        glBindVertexArray(im.vao);
        glBindBuffer(GL_ARRAY_BUFFER, im.vbo);
        // Without a rebuild the buffers still hold this layout from the call that sent it. The
        // arrays must not be sent then: the swap in SyncBuffer has left older contents in them.
        if (rebuild) {
            stats_.uploadedBytes += SyncBuffer(GL_ARRAY_BUFFER, im.vboBytes, im.vertices, im.sentVertices);
            stats_.uploadedBytes += SyncBuffer(GL_ELEMENT_ARRAY_BUFFER, im.iboBytes, im.indices, im.sentIndices);
            if (!im.shapeData.empty()) stats_.uploadedBytes += im.UploadShapes();
        }
        glEnable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);

        // GL state as this frame has set it; other calls between frames may have changed it.
        ProgramInfo* current = nullptr;
        int blend = -1;
        // Nothing is assumed to be bound when a frame starts, so known begins false. Units from 8
        // up are not tracked and are bound each time.
        GLuint bound[8] = {};
        bool known[8] = {};
        GLint activeUnit = 0;
        auto bindTexture = [&](GLint unit, GLuint name) {
            const bool cached = unit < 8;
            if (cached && known[unit] && bound[unit] == name) return;
            if (unit != activeUnit) {
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                activeUnit = unit;
            }
            glBindTexture(GL_TEXTURE_2D, name);
            if (cached) {
                known[unit] = true;
                bound[unit] = name;
            }
        };
        int stencil = -1; // -1 unknown, 0 off, 1 on
        GLint stencilRef = -1;
        GLenum stencilPass = 0;
        int colorMask = 1;
        for (const Batch& b : im.batches) {
            const BatchKey& k = b.key;
            // Uniform values belong to a program, so the frame-wide ones are set after each
            // switch; Set drops those the program already holds.
            if (k.program != current) {
                current = k.program;
                glUseProgram(current->program);
                current->Set(current->screen, static_cast<float>(width), static_cast<float>(height));
                current->SetSampler(current->mainTex, 0);
                current->Set(current->time, time_);
                if (current->time >= 0) usesTime = true;
                if (current->shapeData >= 0) {
                    bindTexture(ShapeUnit, im.shapeTexture);
                    current->SetSampler(current->shapeData, ShapeUnit);
                }
                current->SetSampler(current->maskTex, MaskUnit);
            }
            if (static_cast<int>(current->blend) != blend) {
                blend = static_cast<int>(current->blend);
                // Both modes weight colour by the source's alpha. Additive keeps the destination's
                // alpha as it is, while the other mode builds it up as a + (1 - a) x old: 0.5 over
                // 0.5 gives 0.75.
                if (current->blend == BlendMode::Additive)
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            bindTexture(0, k.texture);
            if (k.secondTexture) bindTexture(MaskUnit, k.secondTexture);
            current->Set(current->secondPicture, b.secondPicture ? 1.0f : 0.0f);
            current->Set(current->clipEnabled, k.clip ? 1.0f : 0.0f);
            if (k.clip) {
                current->Set(current->clipRect, k.clipRect.xMin(), k.clipRect.yMin(), k.clipRect.xMax(),
                             k.clipRect.yMax());
                current->Set(current->clipSoftness, k.softness.x, k.softness.y);
            }
            // Set for the push and the pop of a mask alike, so that both passes keep or drop the
            // same pixels and each count that goes up comes down again.
            current->Set(current->alphaClip, k.stencilOp != Canvas::StencilOp::None ? 1.0f : 0.0f);
            // An earlier material may have left its outline and dilation in this program, so a
            // draw without one puts them back to 0.
            if (!k.material) {
                current->Set(current->outlineWidth, 0.0f);
                current->Set(current->faceDilate, 0.0f);
            } else {
                GLint unit = 1;
                for (const auto& [name, prop] : k.material->Properties()) {
                    const GLint loc = current->Location(name);
                    if (loc < 0) continue;
                    switch (prop.kind) {
                    case Material::PropertyKind::Float: current->Set(loc, prop.value.x); break;
                    case Material::PropertyKind::Vector:
                        current->Set(loc, prop.value.x, prop.value.y, prop.value.z, prop.value.w);
                        break;
                    case Material::PropertyKind::Texture: {
                        const TextureEntry* e = im.Texture(prop.texture.id);
                        if (!e) e = im.Texture(white_->Id());
                        bindTexture(unit, e->gl);
                        current->SetSampler(loc, unit++);
                        break;
                    }
                    }
                }
            }
            if (k.stencilOp == Canvas::StencilOp::None && k.stencilDepth == 0) {
                if (stencil != 0) {
                    glDisable(GL_STENCIL_TEST);
                    stencil = 0;
                }
            } else {
                if (stencil != 1) {
                    glEnable(GL_STENCIL_TEST);
                    stencil = 1;
                }
                // A push at depth d passes where the stencil equals d and raises it to d + 1; the
                // content tests for d + 1, and the pop tests for d + 1 and lowers it to d. A
                // top-level mask thus pushes at 0 and pops at 1, and a nested one stays inside its
                // parent.
                const GLenum op = k.stencilOp == Canvas::StencilOp::Push  ? GL_INCR
                                  : k.stencilOp == Canvas::StencilOp::Pop ? GL_DECR
                                                                          : GL_KEEP;
                if (stencilRef != k.stencilDepth) {
                    glStencilFunc(GL_EQUAL, k.stencilDepth, 0xFF);
                    stencilRef = k.stencilDepth;
                }
                if (stencilPass != op) {
                    glStencilOp(GL_KEEP, GL_KEEP, op);
                    stencilPass = op;
                }
            }
            if (colorMask != (k.colorWrite ? 1 : 0)) {
                colorMask = k.colorWrite ? 1 : 0;
                const GLboolean write = k.colorWrite ? GL_TRUE : GL_FALSE;
                glColorMask(write, write, write, write);
            }
            // The last argument is a byte offset into the bound index buffer: a batch that starts
            // at index 12 starts at byte 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(b.first) * sizeof(uint32_t)));
            ++stats_.drawCalls;
        }
        // Puts back unit 0, writing to all channels and no stencil test, so that GL calls made
        // between frames do not inherit a batch's state. Blending stays on.
        if (activeUnit != 0) glActiveTexture(GL_TEXTURE0);
        if (colorMask != 1) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (stencil != 0) glDisable(GL_STENCIL_TEST);
        glBindVertexArray(0);
    }
    // The batches still hold raw material pointers after this. A later call reuses them just if
    // MaterialsLiveness is the same, and that changes when a material dies.
    im.keepAlive.clear();

    // Remember the picture; a target's new pixels are a change for every list that samples it.
    if (target) signature.targets = ++im.targetEpoch;
    // A target's entry stores the count after its own draw: drawn at 5 it stores 6, and the next
    // call, reading 6, can skip. A draw into another target makes it 7, and this picture no longer
    // matches.
    if (picture != im.pictures.end()) im.pictures.erase(picture);
    // At most eight pictures are kept; the one drawn longest ago is dropped, which costs its
    // target a redraw.
    if (im.pictures.size() >= 8) im.pictures.erase(im.pictures.begin());
    im.pictures.push_back({signature, usesTime, time_});
}

// Copies a texture over the whole target. offset and scale pick the part of the source: scale (1,
// -1) with offset (0, 1) runs v from 1 at y = 0 down to 0 at y = h, a copy flipped top to bottom.
void GlRenderer::Blit(const Canvas::TextureHandle& source, RenderTarget& target, Vector2 scale, Vector2 offset) {
    auto* t = dynamic_cast<GlRenderTarget*>(&target);
    if (!t) return;
    Impl& im = *impl_;
    im.EnsurePrograms();
    const TextureEntry* e = im.Texture(source.id);
    if (!e) e = im.Texture(white_->Id());
    const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    const GlVertex quad[4] = {
        {0, 0, 255, 255, 255, 255, offset.x, offset.y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, h, 255, 255, 255, 255, offset.x, offset.y + scale.y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {w, h, 255, 255, 255, 255, offset.x + scale.x, offset.y + scale.y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {w, 0, 255, 255, 255, 255, offset.x + scale.x, offset.y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    const uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glViewport(0, 0, t->Width(), t->Height());
    // Without blending the source's alpha is copied too, rather than used to mix with the old
    // pixels.
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(im.blitVao);
    glBindBuffer(GL_ARRAY_BUFFER, im.blitVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STREAM_DRAW);
    // The shape and mask fields of the quad are 0, so the default program draws it as plain
    // textured triangles.
    ProgramInfo* p = im.defaultProgram;
    glUseProgram(p->program);
    p->Set(p->screen, w, h);
    p->SetSampler(p->mainTex, 0);
    // Render may have left clipping or alpha clip on in this program. Going through Set keeps the
    // cached values true for the next Render.
    p->Set(p->clipEnabled, 0.0f);
    p->Set(p->alphaClip, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, e->gl);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_BLEND);
    // The target's pixels are new, so remembered pictures no longer match: neither those that
    // sample it nor the one noted for the target itself.
    ++im.targetEpoch;
    // Back to where the next Render draws.
    auto* a = dynamic_cast<GlRenderTarget*>(active_.get());
    glBindFramebuffer(GL_FRAMEBUFFER, a ? a->fbo : 0);
}

namespace {
// Errors left by earlier calls would be taken for the read's own.
void ClearErrors() {
    // Bounded, so that a context which goes on reporting errors cannot hang the loop.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {}
}

bool ReadBound(int32_t width, int32_t height, std::vector<Canvas::Color32>& pixels) {
    // Reads whichever framebuffer the caller has bound, bottom row first as GL gives it. False
    // means GL reported an error, so callers clear old errors beforehand.
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Canvas::Color32{});
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return glGetError() == GL_NO_ERROR;
}
} // namespace

bool GlRenderer::ReadPixels(const RenderTarget& target, std::vector<Canvas::Color32>& pixels) {
    const auto* t = dynamic_cast<const GlRenderTarget*>(&target);
    if (!t) return false;
    ClearErrors();
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    const bool ok = ReadBound(t->Width(), t->Height(), pixels);
    auto* a = dynamic_cast<GlRenderTarget*>(active_.get());
    glBindFramebuffer(GL_FRAMEBUFFER, a ? a->fbo : 0);
    return ok;
}

bool GlRenderer::ReadScreenPixels(std::vector<Canvas::Color32>& pixels, int32_t& width, int32_t& height) {
    ClearErrors();
    width = screenWidth_;
    height = screenHeight_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool ok = ReadBound(width, height, pixels);
    auto* a = dynamic_cast<GlRenderTarget*>(active_.get());
    glBindFramebuffer(GL_FRAMEBUFFER, a ? a->fbo : 0);
    return ok;
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    PngImage image;
    std::vector<Canvas::Color32> pixels;
    if (!ReadScreenPixels(pixels, image.Width, image.Height)) {
        Log::Error("Screenshot failed: the screen could not be read.");
        return false;
    }
    image.Pixels.resize(pixels.size() * 4);
    // Relies on Color32 being four bytes in the order r, g, b, a, the order in which glReadPixels
    // filled it.
    std::memcpy(image.Pixels.data(), pixels.data(), image.Pixels.size());
    // The window has no use for its alpha; a picture of it should be opaque.
    for (size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
    std::string error;
    if (!PngCodec::EncodeFile(file, image, error)) {
        Log::Error("Screenshot " + file.string() + " could not be written: " + error);
        return false;
    }
    return true;
}

} // namespace Pelloran::Platform::Render
