#include "platform/render/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/png_codec.h"

namespace Pelloran::Platform::Render {

namespace {

struct GlVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v, z, w;
};
static_assert(sizeof(GlVertex) == 28);

struct ProgramInfo {
    GLuint program = 0;
    BlendMode blend = BlendMode::Alpha;
    GLint screen = -1, mainTex = -1, time = -1, clipRect = -1, clipSoftness = -1, clipEnabled = -1, alphaClip = -1;
    GLint outlineWidth = -1, faceDilate = -1;
    std::unordered_map<std::string, GLint> locations;

    GLint Location(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        const GLint loc = glGetUniformLocation(program, name.c_str());
        locations.emplace(name, loc);
        return loc;
    }
};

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
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_color");
    glBindAttribLocation(p, 2, "a_uv0");
    glLinkProgram(p);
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
    const Texture2D* texture = nullptr;  // null for a render target's colour
};

class GlBackend final : public ITextureBackend {
public:
    std::unordered_map<uint32_t, TextureEntry> entries;
    uint32_t nextId = 1;

    ~GlBackend() override {
        for (auto& [id, e] : entries)
            if (e.texture) glDeleteTextures(1, &e.gl);
    }

    void Allocate(const Texture2D& t) override {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        const bool rgba = t.Format() == TextureFormat::RGBA32;
        // Zeroed storage, so that sampling next to a block never reads leftovers.
        std::vector<uint8_t> zero(static_cast<size_t>(t.Width()) * static_cast<size_t>(t.Height()) * (rgba ? 4u : 1u), 0);
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, t.Width(), t.Height(), 0, rgba ? GL_RGBA : GL_RED,
                     GL_UNSIGNED_BYTE, zero.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(t.Filter()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(t.Filter()));
        if (!rgba) {
            // One channel reads as white with that alpha.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        entries[t.Id()] = {name, &t};
    }

    void Upload(const Texture2D& t, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels,
                int32_t rowLength) override {
        auto it = entries.find(t.Id());
        if (it == entries.end()) return;
        glBindTexture(GL_TEXTURE_2D, it->second.gl);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
        const bool rgba = t.Format() == TextureFormat::RGBA32;
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }

    void FilterChanged(const Texture2D& t) override {
        auto it = entries.find(t.Id());
        if (it == entries.end()) return;
        glBindTexture(GL_TEXTURE_2D, it->second.gl);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(t.Filter()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(t.Filter()));
    }

    void Release(uint32_t id) override {
        auto it = entries.find(id);
        if (it == entries.end()) return;
        if (it->second.texture) glDeleteTextures(1, &it->second.gl);
        entries.erase(it);
    }
};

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
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (auto b = backend_.lock()) b->entries[id] = {color, nullptr};
    }
    ~GlRenderTarget() override {
        auto b = backend_.lock();
        if (!b) return;  // the context went with the renderer
        b->entries.erase(Id());
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &depthStencil);
        glDeleteTextures(1, &color);
    }
    GLuint fbo = 0, color = 0, depthStencil = 0;
    bool complete = false;

private:
    std::weak_ptr<GlBackend> backend_;
};

struct BatchKey {
    GLuint texture = 0;
    ProgramInfo* program = nullptr;
    Material* material = nullptr;
    bool clip = false;
    Rect clipRect;
    Vector2 softness;
    uint8_t stencilDepth = 0;
    Ui::StencilOp stencilOp = Ui::StencilOp::None;
    bool colorWrite = true;

    bool operator==(const BatchKey& o) const {
        return texture == o.texture && program == o.program && material == o.material && clip == o.clip &&
               (!clip || (clipRect == o.clipRect && softness == o.softness)) && stencilDepth == o.stencilDepth &&
               stencilOp == o.stencilOp && colorWrite == o.colorWrite;
    }
};

struct Batch {
    BatchKey key;
    uint32_t first = 0;
    uint32_t count = 0;
};

uint8_t Scale(uint8_t channel, float factor) { return static_cast<uint8_t>(static_cast<float>(channel) * factor + 0.5f); }
float Clamp01(float v) { return v != v ? 0.0f : (v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)); }

} // namespace

struct GlRenderer::Impl {
    const AssetDatabase* assets = nullptr;
    std::shared_ptr<GlBackend> backend = std::make_shared<GlBackend>();
    std::unordered_map<GLuint, std::unique_ptr<ProgramInfo>> programs;
    std::shared_ptr<const Shader> defaultShader, sdfShader;
    ProgramInfo* defaultProgram = nullptr;
    ProgramInfo* sdfProgram = nullptr;
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
    std::unordered_map<uint32_t, std::weak_ptr<Material>> materials;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<GlVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;

    ProgramInfo* Build(const std::string& vertex, const std::string& fragmentBody, BlendMode blend, std::string& error) {
        const GLuint p = LinkProgram(vertex, GlShaders::WithPrelude(fragmentBody), error);
        if (!p) return nullptr;
        auto info = std::make_unique<ProgramInfo>();
        info->program = p;
        info->blend = blend;
        info->screen = glGetUniformLocation(p, "u_screen");
        info->mainTex = glGetUniformLocation(p, "_MainTex");
        info->time = glGetUniformLocation(p, "_Time");
        info->clipRect = glGetUniformLocation(p, "_ClipRect");
        info->clipSoftness = glGetUniformLocation(p, "_ClipSoftness");
        info->clipEnabled = glGetUniformLocation(p, "_ClipEnabled");
        info->alphaClip = glGetUniformLocation(p, "_AlphaClip");
        info->outlineWidth = glGetUniformLocation(p, "_OutlineWidth");
        info->faceDilate = glGetUniformLocation(p, "_FaceDilate");
        ProgramInfo* raw = info.get();
        programs[p] = std::move(info);
        return raw;
    }

    ProgramInfo* ProgramOf(const Shader& s) {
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
    std::string error;
    impl_->defaultProgram = impl_->Build(GlShaders::DefaultVertex, GlShaders::DefaultFragment, BlendMode::Alpha, error);
    if (!impl_->defaultProgram) throw InvalidOperationError("The default UI shader does not build: " + error);
    impl_->sdfProgram = impl_->Build(GlShaders::DefaultVertex, GlShaders::SdfFragment, BlendMode::Alpha, error);
    if (!impl_->sdfProgram) throw InvalidOperationError("The text shader does not build: " + error);
    impl_->defaultShader = std::make_shared<Shader>("UI/Default", BlendMode::Alpha, impl_->defaultProgram->program);
    impl_->sdfShader = std::make_shared<Shader>("UI/SdfText", BlendMode::Alpha, impl_->sdfProgram->program);
    impl_->shaders["UI/Default"] = impl_->defaultShader;
    impl_->shaders["UI/SdfText"] = impl_->sdfShader;

    glGenVertexArrays(1, &impl_->vao);
    glGenBuffers(1, &impl_->vbo);
    glGenBuffers(1, &impl_->ibo);
    glBindVertexArray(impl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, u)));
    glBindVertexArray(0);

    white_ = CreateTexture(1, 1, TextureFormat::RGBA32, "WhiteTexture", FilterMode::Point);
    white_->SetPixel(0, 0, {255, 255, 255, 255});
    white_->Apply();

    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    screenWidth_ = std::max(1, viewport[2]);
    screenHeight_ = std::max(1, viewport[3]);
}

GlRenderer::~GlRenderer() {
    active_.reset();
    white_.reset();
    glDeleteBuffers(1, &impl_->vbo);
    glDeleteBuffers(1, &impl_->ibo);
    glDeleteVertexArrays(1, &impl_->vao);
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

std::shared_ptr<Texture2D> GlRenderer::CreateTexture(int32_t width, int32_t height, TextureFormat format, std::string name,
                                                     FilterMode filter) {
    return std::make_shared<Texture2D>(impl_->backend, impl_->backend->nextId++, width, height, format, std::move(name),
                                       filter);
}

std::shared_ptr<const Shader> GlRenderer::FindShader(std::string_view resourcePath) {
    if (auto it = impl_->shaders.find(resourcePath); it != impl_->shaders.end()) return it->second;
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
    ProgramInfo* p = impl_->Build(vertex.empty() ? std::string(GlShaders::DefaultVertex) : vertex, fragment, mode, error);
    if (!p) {
        Log::Warning("Shader '" + std::string(resourcePath) + "' is not supported on this device: " + error);
        return nullptr;
    }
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

void GlRenderer::Render(const Ui::DrawList& list) {
    Impl& im = *impl_;
    stats_ = {};
    stats_.commands = static_cast<int32_t>(list.commands.size());
    im.vertices.clear();
    im.indices.clear();
    im.batches.clear();

    // Gather: one vertex buffer, batches of equal state.
    std::vector<std::shared_ptr<Material>> keepAlive;
    for (const Ui::DrawCommand& cmd : list.commands) {
        if (!cmd.mesh || cmd.mesh->vertices.empty() || cmd.mesh->indices.empty()) continue;
        BatchKey key;
        const TextureEntry* tex = im.Texture(cmd.texture);
        if (!tex) tex = im.Texture(white_->Id());
        key.texture = tex->gl;
        if (cmd.material != 0) {
            auto it = im.materials.find(cmd.material);
            if (it != im.materials.end()) {
                if (auto m = it->second.lock(); m && !m->IsDestroyed()) {
                    key.material = m.get();
                    key.program = im.ProgramOf(*m->GetShader());
                    keepAlive.push_back(std::move(m));
                }
            }
        }
        if (!key.program) {
            key.material = nullptr;
            key.program = (tex->texture && tex->texture->SignedDistance()) ? im.sdfProgram : im.defaultProgram;
        }
        key.clip = cmd.clip;
        key.clipRect = cmd.clipRect;
        key.softness = cmd.clipSoftness;
        key.stencilDepth = cmd.stencilDepth;
        key.stencilOp = cmd.stencilOp;
        key.colorWrite = cmd.colorWrite;

        const uint32_t base = static_cast<uint32_t>(im.vertices.size());
        const float cr = Clamp01(cmd.color.r), cg = Clamp01(cmd.color.g), cb = Clamp01(cmd.color.b),
                    ca = Clamp01(cmd.color.a);
        const Ui::Matrix2D& m = cmd.transform;
        for (const Ui::UiVertex& v : cmd.mesh->vertices) {
            const Vector2 p = m.Apply(v.position.XY());
            im.vertices.push_back({p.x, p.y, Scale(v.color.r, cr), Scale(v.color.g, cg), Scale(v.color.b, cb),
                                   Scale(v.color.a, ca), v.uv0.x, v.uv0.y, v.uv0.z, v.uv0.w});
        }
        const uint32_t first = static_cast<uint32_t>(im.indices.size());
        const uint32_t count = cmd.mesh->VertexCount();
        for (uint32_t i : cmd.mesh->indices) {
            if (i >= count) continue;  // a broken mesh must not read another's vertices
            im.indices.push_back(base + i);
        }
        const uint32_t added = static_cast<uint32_t>(im.indices.size()) - first;
        if (added == 0) continue;
        if (!im.batches.empty() && im.batches.back().key == key) im.batches.back().count += added;
        else im.batches.push_back({key, first, added});
    }
    stats_.vertices = static_cast<int32_t>(im.vertices.size());
    stats_.triangles = static_cast<int32_t>(im.indices.size() / 3);

    // Target.
    int32_t width = screenWidth_, height = screenHeight_;
    GLuint fbo = 0;
    if (auto* t = dynamic_cast<GlRenderTarget*>(active_.get())) {
        fbo = t->fbo;
        width = t->Width();
        height = t->Height();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ++frames_;
    if (im.batches.empty()) return;

    glBindVertexArray(im.vao);
    glBindBuffer(GL_ARRAY_BUFFER, im.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.vertices.size() * sizeof(GlVertex)), im.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.indices.size() * sizeof(uint32_t)),
                 im.indices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);

    ProgramInfo* current = nullptr;
    int blend = -1;
    for (const Batch& b : im.batches) {
        const BatchKey& k = b.key;
        if (k.program != current) {
            current = k.program;
            glUseProgram(current->program);
            glUniform2f(current->screen, static_cast<float>(width), static_cast<float>(height));
            glUniform1i(current->mainTex, 0);
            glUniform1f(current->time, time_);
        }
        if (static_cast<int>(current->blend) != blend) {
            blend = static_cast<int>(current->blend);
            if (current->blend == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, k.texture);
        glUniform1f(current->clipEnabled, k.clip ? 1.0f : 0.0f);
        if (k.clip) {
            glUniform4f(current->clipRect, k.clipRect.xMin(), k.clipRect.yMin(), k.clipRect.xMax(), k.clipRect.yMax());
            glUniform2f(current->clipSoftness, k.softness.x, k.softness.y);
        }
        glUniform1f(current->alphaClip, k.stencilOp != Ui::StencilOp::None ? 1.0f : 0.0f);
        if (!k.material) {
            if (current->outlineWidth >= 0) glUniform1f(current->outlineWidth, 0.0f);
            if (current->faceDilate >= 0) glUniform1f(current->faceDilate, 0.0f);
        } else {
            GLint unit = 1;
            for (const auto& [name, prop] : k.material->Properties()) {
                const GLint loc = current->Location(name);
                if (loc < 0) continue;
                switch (prop.kind) {
                case Material::PropertyKind::Float: glUniform1f(loc, prop.value.x); break;
                case Material::PropertyKind::Vector:
                    glUniform4f(loc, prop.value.x, prop.value.y, prop.value.z, prop.value.w);
                    break;
                case Material::PropertyKind::Texture: {
                    const TextureEntry* e = im.Texture(prop.texture.id);
                    if (!e) e = im.Texture(white_->Id());
                    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                    glBindTexture(GL_TEXTURE_2D, e->gl);
                    glUniform1i(loc, unit++);
                    glActiveTexture(GL_TEXTURE0);
                    break;
                }
                }
            }
        }
        if (k.stencilOp == Ui::StencilOp::None && k.stencilDepth == 0) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, k.stencilDepth, 0xFF);
            const GLenum op = k.stencilOp == Ui::StencilOp::Push ? GL_INCR
                              : k.stencilOp == Ui::StencilOp::Pop ? GL_DECR
                                                                  : GL_KEEP;
            glStencilOp(GL_KEEP, GL_KEEP, op);
        }
        const GLboolean write = k.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(write, write, write, write);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.first) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(0);
}

void GlRenderer::Blit(const Ui::TextureHandle& source, RenderTarget& target, Vector2 scale, Vector2 offset) {
    auto* t = dynamic_cast<GlRenderTarget*>(&target);
    if (!t) return;
    Impl& im = *impl_;
    const TextureEntry* e = im.Texture(source.id);
    if (!e) e = im.Texture(white_->Id());
    const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    const GlVertex quad[4] = {
        {0, 0, 255, 255, 255, 255, offset.x, offset.y, 0, 0},
        {0, h, 255, 255, 255, 255, offset.x, offset.y + scale.y, 0, 0},
        {w, h, 255, 255, 255, 255, offset.x + scale.x, offset.y + scale.y, 0, 0},
        {w, 0, 255, 255, 255, 255, offset.x + scale.x, offset.y, 0, 0},
    };
    const uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glViewport(0, 0, t->Width(), t->Height());
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(im.vao);
    glBindBuffer(GL_ARRAY_BUFFER, im.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STREAM_DRAW);
    ProgramInfo* p = im.defaultProgram;
    glUseProgram(p->program);
    glUniform2f(p->screen, w, h);
    glUniform1i(p->mainTex, 0);
    glUniform1f(p->clipEnabled, 0.0f);
    glUniform1f(p->alphaClip, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, e->gl);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_BLEND);
    // Back to where the next Render draws.
    auto* a = dynamic_cast<GlRenderTarget*>(active_.get());
    glBindFramebuffer(GL_FRAMEBUFFER, a ? a->fbo : 0);
}

namespace {
// Errors left by earlier calls would be taken for the read's own.
void ClearErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

bool ReadBound(int32_t width, int32_t height, std::vector<Ui::Color32>& pixels) {
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Ui::Color32{});
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return glGetError() == GL_NO_ERROR;
}
} // namespace

bool GlRenderer::ReadPixels(const RenderTarget& target, std::vector<Ui::Color32>& pixels) {
    const auto* t = dynamic_cast<const GlRenderTarget*>(&target);
    if (!t) return false;
    ClearErrors();
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    const bool ok = ReadBound(t->Width(), t->Height(), pixels);
    auto* a = dynamic_cast<GlRenderTarget*>(active_.get());
    glBindFramebuffer(GL_FRAMEBUFFER, a ? a->fbo : 0);
    return ok;
}

bool GlRenderer::ReadScreenPixels(std::vector<Ui::Color32>& pixels, int32_t& width, int32_t& height) {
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
    std::vector<Ui::Color32> pixels;
    if (!ReadScreenPixels(pixels, image.Width, image.Height)) {
        Log::Error("Screenshot failed: the screen could not be read.");
        return false;
    }
    image.Pixels.resize(pixels.size() * 4);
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
