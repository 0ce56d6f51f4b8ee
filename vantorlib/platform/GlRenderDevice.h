// The render device on OpenGL 3.3 core.
//
// It draws into framebuffer objects kept top row first, with shader programs generated for the texture stages
// where the caller sets none, and shows the back buffer in the window at Present, turned over, since the window
// keeps its bottom row first.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"

class CGlContext;
class CGlFixedFunction;
class CGlGammaPass;
class CGlSampleTarget;
class CGlShaderProgram;
class CGlStreamBuffer;
class CGlSurface;

class CGlRenderDevice : public CRenderDevice
{
public:
	// Draws through the context, which must outlive the device; null with a log line when the back
	// buffer cannot be made. The device holds the token for as long as it lives.
	static std::unique_ptr<CGlRenderDevice> Create(CGlContext& context, const SPresentParameters& parameters, const SDeviceCaps& caps,
		std::shared_ptr<const void> token);
	~CGlRenderDevice() override;

	// OpenGL does not lose its device.
	RenderResult TestCooperativeLevel() override { return RESULT_OK; }
	// Makes the back buffer of the new size and gives the window the new mode.
	RenderResult Reset(const SPresentParameters& parameters) override;
	RenderResult Present() override;
	RenderResult Clear(uint32_t rectCount, const SRect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
	void SetGammaRamp(const SGammaRamp& ramp) override;
	SDeviceCaps GetDeviceCaps() const override { return m_Caps; }

	RenderResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, EPool pool, CVertexBuffer** buffer) override;
	RenderResult CreateIndexBuffer(uint32_t length, uint32_t usage, EFormat format, EPool pool, CIndexBuffer** buffer) override;
	RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, EFormat format, EPool pool,
		CTexture** texture) override;
	RenderResult CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, EFormat format, EPool pool, CCubeTexture** texture) override;
	RenderResult CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage, EFormat format, EPool pool,
		CVolumeTexture** texture) override;
	RenderResult CreateRenderTarget(uint32_t width, uint32_t height, EFormat format, CSurface** surface) override;
	RenderResult CreateDepthStencilSurface(uint32_t width, uint32_t height, EFormat format, CSurface** surface) override;
	RenderResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, EFormat format, EPool pool, CSurface** surface) override;
	RenderResult CreateShaderProgram(const std::string& vertexSource, const std::string& pixelSource, CShaderProgram** program,
		std::string* errors) override;

	RenderResult DrawPrimitive(EPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
	RenderResult DrawIndexedPrimitive(EPrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
		uint32_t startIndex, uint32_t primitiveCount) override;
	RenderResult DrawPrimitiveUP(EPrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override;
	RenderResult DrawIndexedPrimitiveUP(EPrimitiveType type, uint32_t minIndex, uint32_t vertexCount, uint32_t primitiveCount,
		const void* indices, EFormat indexFormat, const void* vertices, uint32_t stride) override;

	RenderResult StretchRect(CSurface* source, const SRect* sourceRect, CSurface* destination, const SRect* destinationRect,
		ETextureFilter filter) override;
	RenderResult GetRenderTargetData(CSurface* renderTarget, CSurface* destination) override;

private:
	// The buffers a draw reads its vertices from, stream by stream.
	struct SStreams
	{
		GLuint buffer[MAX_STREAMS] = {};
		uint64_t offset[MAX_STREAMS] = {};
		uint32_t stride[MAX_STREAMS] = {};
		uint64_t length[MAX_STREAMS] = {};
	};

	// What a draw reads: its vertices and, for indexed draws, its indices.
	struct SDrawRange
	{
		EPrimitiveType type = PRIMITIVE_TRIANGLELIST;
		// Vertices, or indices, the primitives take.
		uint32_t count = 0;
		// The first vertex of an unindexed draw; the lowest one an indexed draw may read, base included.
		int64_t firstVertex = 0;
		// One past the highest vertex the draw may read.
		int64_t endVertex = 0;
		bool indexed = false;
		GLuint indexBuffer = 0;
		GLenum indexType = GL_UNSIGNED_SHORT;
		uint64_t indexOffset = 0;
		int32_t baseVertex = 0;
	};

	CGlRenderDevice(CGlContext& context, const SPresentParameters& parameters, const SDeviceCaps& caps);
	// The back buffer and its depth buffer at the size of the parameters; false when OpenGL refuses them.
	bool MakeDefaultTargets(const SPresentParameters& parameters);
	// The vertex buffers bound to the streams.
	SStreams BoundStreams() const;
	// An indexed draw's index range in the buffer of that length; false when it does not fit.
	static bool SetIndexRange(SDrawRange& range, EFormat format, uint32_t startIndex, uint64_t length);

	// Draws the range from the streams; skipped, with RESULT_INVALID_CALL, when a stream it reads is
	// missing or too short, or there is nothing to draw into.
	RenderResult Draw(const SDrawRange& range, const SStreams& streams);
	// Points the vertex inputs at the streams and notes the components of each input; false when a
	// stream the layout reads is missing or too short.
	bool BindVertexInputs(const SDrawRange& range, const SStreams& streams, uint8_t (&components)[16], bool& transformed,
		GLsizei& instances);
	// The program of the draw with its uniforms; null when none builds.
	CGlShaderProgram* BindProgram(const uint8_t (&components)[16], bool transformed, EPrimitiveType type);
	void BindTextures();
	void ApplySamplerStates(uint32_t sampler);
	// Hands OpenGL the blend, depth, cull, fill, scissor, colour mask and viewport states.
	void ApplyStates();
	// Attaches the current targets to the draw framebuffer; false when there is no colour target.
	bool BindTargets();
	// Averages what was drawn with several samples a pixel into the back buffer, once after each run of draws.
	void ResolveSamples();
	// StretchRect between two depth-stencil surfaces: the depth (and stencil) values copied whole.
	RenderResult CopyDepthStencil(const CGlSurface& from, const CGlSurface& to);
	// Draws the gamma ramp over the finished back buffer where the display keeps its own.
	void ApplyGamma();
	// Stream 0 on the caller's vertices, copied into the stream buffer.
	SStreams StreamVertices(const void* vertices, uint32_t stride, uint64_t bytes);

	CGlContext& m_Context;
	std::shared_ptr<const bool> m_Alive;
	SDeviceCaps m_Caps;
	std::unique_ptr<CGlFixedFunction> m_FixedFunction;
	GLuint m_VertexArray = 0;
	GLuint m_DrawFramebuffer = 0;
	GLuint m_ReadFramebuffer = 0;
	GLuint m_Samplers[MAX_SAMPLERS] = {};
	std::unique_ptr<CGlStreamBuffer> m_StreamVertices;
	std::unique_ptr<CGlStreamBuffer> m_StreamIndices;
	GLfloat m_MaxAnisotropy = 1.0f;
	// What OpenGL holds already, so that draws hand it only changes.
	GLuint m_BoundTextures[MAX_SAMPLERS] = {};
	GLenum m_BoundTargets[MAX_SAMPLERS] = {GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D,
		GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D, GL_TEXTURE_2D};
	uint32_t m_AppliedSamplers[MAX_SAMPLERS][SAMP_COUNT] = {};
	uint32_t m_EnabledInputs = 0;
	GLuint m_AttachedColour = 0;
	GLint m_AttachedLevel = 0;
	GLuint m_AttachedDepth = 0;
	GLuint m_AttachedDepthTexture = 0;
	CResourceRef<CSurface> m_BackBuffer;
	CResourceRef<CSurface> m_DepthStencil;
	// Where draws into the back buffer go while the parameters ask for multisampling; null without.
	std::unique_ptr<CGlSampleTarget> m_Samples;
	bool m_SamplesDrawn = false;
	// The ramp the display refused, drawn over each frame; null while the display takes it or it changes nothing.
	std::unique_ptr<CGlGammaPass> m_GammaPass;
	std::shared_ptr<const void> m_Token;
};
