/*
 * Carries out the render device's draws, clears, copies and resource requests with OpenGL, reading
 * the current states from the base class at draw time. The four draw calls reduce to a vertex
 * range and a set of streams, which Draw sends after binding targets, vertex inputs, program,
 * textures and states in that order. Members remember what OpenGL was last given, so code that
 * changes a remembered attachment or binding must update them too. Drawing into the multisampled
 * target is resolved into the back buffer before copies and before Present, which then applies
 * gamma and copies it to the window.
 */
#include "platform/GlRenderDevice.h"

#include <algorithm>

#include "core/Log.h"
#include "graphics/RenderTypes.h"
#include "graphics/VertexDeclaration.h"
#include "graphics/VertexFormat.h"
#include "platform/GlBuffer.h"
#include "platform/GlContext.h"
#include "platform/GlCubeTexture.h"
#include "platform/GlFixedFunction.h"
#include "platform/GlGammaPass.h"
#include "platform/GlSampleTarget.h"
#include "platform/GlShaderProgram.h"
#include "platform/GlStreamBuffer.h"
#include "platform/GlSurface.h"
#include "platform/GlTexture.h"
#include "platform/GlVolumeTexture.h"

namespace
{
	// Both edges must be at least 1 and within the device's limits; the limits themselves are
	// allowed.
	bool IsSize(uint32_t width, uint32_t height, const SDeviceCaps& caps)
	{
		return width > 0 && height > 0 && width <= caps.maxTextureWidth && height <= caps.maxTextureHeight;
	}

	// A surface of this device, or null.
	CGlSurface* GlSurface(CSurface* surface)
	{
		return dynamic_cast<CGlSurface*>(surface);
	}

	// The OpenGL name of a texture of this device and the target it binds to; 0 for none.
	GLuint GlTextureName(const CBaseTexture* texture, GLenum& target)
	{
		// The target is set ahead of each cast so that it matches the name returned; with no
		// texture it ends as GL_TEXTURE_2D, which BindTextures can bind 0 to.
		target = GL_TEXTURE_2D;
		if (const auto* flat = dynamic_cast<const CGlTexture*>(texture))
			return flat->GetName();
		target = GL_TEXTURE_CUBE_MAP;
		if (const auto* cube = dynamic_cast<const CGlCubeTexture*>(texture))
			return cube->GetName();
		target = GL_TEXTURE_3D;
		if (const auto* volume = dynamic_cast<const CGlVolumeTexture*>(texture))
			return volume->GetName();
		target = GL_TEXTURE_2D;
		return 0;
	}

	// Hands out a new resource, or reports why there is none.
	template <class T, class U>
	RenderResult HandOut(U* made, T** out)
	{
		*out = made;
		// A null resource is reported as lack of video memory whatever the reason its Create had,
		// and the caller's pointer is then set to null.
		return made != nullptr ? RESULT_OK : RESULT_OUT_OF_VIDEO_MEMORY;
	}

	// Triangle lists and values outside the enum both end as GL_TRIANGLES.
	GLenum PrimitiveMode(EPrimitiveType type)
	{
		switch (type)
		{
		case PRIMITIVE_POINTLIST:
			return GL_POINTS;
		case PRIMITIVE_LINELIST:
			return GL_LINES;
		case PRIMITIVE_LINESTRIP:
			return GL_LINE_STRIP;
		case PRIMITIVE_TRIANGLESTRIP:
			return GL_TRIANGLE_STRIP;
		case PRIMITIVE_TRIANGLEFAN:
			return GL_TRIANGLE_FAN;
		case PRIMITIVE_TRIANGLELIST:
			break;
		}
		return GL_TRIANGLES;
	}

	GLenum BlendFactor(uint32_t blend)
	{
		// The engine's blend value is the index, with slot 0 a filler: 5 gives GL_SRC_ALPHA and 6
		// gives GL_ONE_MINUS_SRC_ALPHA. Values from 11 up fall back to GL_ONE, so a new factor
		// needs its entry at the matching place.
		static const GLenum factors[] = {GL_ZERO, GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
			GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
		return blend < sizeof(factors) / sizeof(factors[0]) ? factors[blend] : GL_ONE;
	}

	GLenum BlendEquation(uint32_t operation)
	{
		// Indexed by the engine's value like the factors: 3 gives GL_FUNC_REVERSE_SUBTRACT, while
		// 0 and values from 6 up mean plain addition.
		static const GLenum equations[] = {GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
		return operation < sizeof(equations) / sizeof(equations[0]) ? equations[operation] : GL_FUNC_ADD;
	}

	GLenum CompareFunction(uint32_t function)
	{
		// Value 4 gives GL_LEQUAL; 0 and values past the table let everything pass.
		static const GLenum functions[] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
		return function < sizeof(functions) / sizeof(functions[0]) ? functions[function] : GL_ALWAYS;
	}

	GLint AddressMode(uint32_t address)
	{
		switch (address)
		{
		case TADDRESS_MIRROR:
			return GL_MIRRORED_REPEAT;
		case TADDRESS_CLAMP:
			return GL_CLAMP_TO_EDGE;
		case TADDRESS_BORDER:
			return GL_CLAMP_TO_BORDER;
		default:
			return GL_REPEAT;
		}
	}

	// OpenGL folds the filter within a level and the one between levels into one value.
	// Anisotropic counts as linear here, as its strength is set apart in ApplySamplerStates;
	// TEXF_NONE for the levels keeps sampling on the base level.
	GLint MinificationFilter(uint32_t minFilter, uint32_t mipFilter)
	{
		const bool linear = minFilter == TEXF_LINEAR || minFilter == TEXF_ANISOTROPIC;
		if (mipFilter == TEXF_NONE)
			return linear ? GL_LINEAR : GL_NEAREST;
		if (mipFilter == TEXF_POINT)
			return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
		return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
	}

	// Splits a packed ARGB word into floats from 0 to 1 in the order red, green, blue, alpha:
	// 0xFF00FF00 becomes (0, 1, 0, 1).
	void ColourOf(uint32_t argb, GLfloat (&rgba)[4])
	{
		rgba[0] = static_cast<GLfloat>((argb >> 16) & 0xFF) / 255.0f;
		rgba[1] = static_cast<GLfloat>((argb >> 8) & 0xFF) / 255.0f;
		rgba[2] = static_cast<GLfloat>(argb & 0xFF) / 255.0f;
		rgba[3] = static_cast<GLfloat>(argb >> 24) / 255.0f;
	}

	// How OpenGL reads a field: its component count (GL_BGRA for colours), type and whether it is normalised.
	struct SAttributeFormat
	{
		GLint size;
		GLenum type;
		GLboolean normalized;
		// The real number of components, kept apart because GL_BGRA in size is an enum value and
		// not a count; the fixed-function key is made from it.
		uint8_t components;
	};

	SAttributeFormat AttributeFormat(EDeclType type)
	{
		switch (type)
		{
		case DECLTYPE_FLOAT1:
			return {1, GL_FLOAT, GL_FALSE, 1};
		case DECLTYPE_FLOAT2:
			return {2, GL_FLOAT, GL_FALSE, 2};
		case DECLTYPE_FLOAT3:
			return {3, GL_FLOAT, GL_FALSE, 3};
		case DECLTYPE_FLOAT4:
			return {4, GL_FLOAT, GL_FALSE, 4};
		case DECLTYPE_COLOR:
			// Colours lie in memory as blue, green, red, alpha. GL_BGRA puts them in order for the
			// shader, and OpenGL accepts it for byte data only when normalised.
			return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4};
		case DECLTYPE_UBYTE4:
			// Not normalised, so a byte of 255 reaches the shader as 255.0, where DECLTYPE_UBYTE4N
			// gives 1.0.
			return {4, GL_UNSIGNED_BYTE, GL_FALSE, 4};
		case DECLTYPE_SHORT2:
			return {2, GL_SHORT, GL_FALSE, 2};
		case DECLTYPE_SHORT4:
			return {4, GL_SHORT, GL_FALSE, 4};
		case DECLTYPE_UBYTE4N:
			return {4, GL_UNSIGNED_BYTE, GL_TRUE, 4};
		case DECLTYPE_SHORT2N:
			return {2, GL_SHORT, GL_TRUE, 2};
		case DECLTYPE_SHORT4N:
			return {4, GL_SHORT, GL_TRUE, 4};
		case DECLTYPE_USHORT2N:
			return {2, GL_UNSIGNED_SHORT, GL_TRUE, 2};
		case DECLTYPE_USHORT4N:
			return {4, GL_UNSIGNED_SHORT, GL_TRUE, 4};
		case DECLTYPE_FLOAT16_2:
			return {2, GL_HALF_FLOAT, GL_FALSE, 2};
		case DECLTYPE_FLOAT16_4:
			return {4, GL_HALF_FLOAT, GL_FALSE, 4};
		}
		return {1, GL_FLOAT, GL_FALSE, 1};
	}

	// The instances a draw makes: the count stream 0 asks for with STREAM_INDEXEDDATA, else 1.
	GLsizei InstanceCount(uint32_t streamZeroFrequency)
	{
		if ((streamZeroFrequency & STREAM_INDEXEDDATA) == 0)
			return 1;
		// The mask strips the two top bits, where flags are kept, and leaves the count: the flag
		// together with 50 gives 50 instances. A count of 0 is raised to 1, which also keeps the
		// last instance's index in BindVertexInputs from going below 0.
		return static_cast<GLsizei>(std::max(1u, streamZeroFrequency & 0x3FFFFFFF));
	}
}

std::unique_ptr<CGlRenderDevice> CGlRenderDevice::Create(CGlContext& context, const SPresentParameters& parameters, const SDeviceCaps& caps,
	std::shared_ptr<const void> token)
{
	std::unique_ptr<CGlRenderDevice> device(new CGlRenderDevice(context, parameters, caps));
	// The device holds the token for as long as it lives.
	device->m_Token = std::move(token);
	if (!device->MakeDefaultTargets(parameters))
	{
		CLog("gldevice", __LINE__, LOG_VANTOR_ERROR) << "Could not make a back buffer of " << parameters.backBufferWidth << "x"
													 << parameters.backBufferHeight << std::endl;
		return nullptr;
	}
	context.SetSwapInterval(parameters.vsync);
	// A new windowed device leaves the window as it is; Reset, by contrast, sets the mode both
	// ways, since the window may have to leave full screen.
	if (context.HasWindow() && !parameters.windowed)
		context.SetWindowMode(static_cast<int>(parameters.backBufferWidth), static_cast<int>(parameters.backBufferHeight), true);
	return device;
}

// Members are initialised in the order the class declares them, so m_Alive has to stay declared
// ahead of the three helpers built from it.
CGlRenderDevice::CGlRenderDevice(CGlContext& context, const SPresentParameters& parameters, const SDeviceCaps& caps)
	: CRenderDevice(parameters)
	, m_Context(context)
	, m_Alive(context.GetAliveToken())
	, m_Caps(caps)
	, m_FixedFunction(std::make_unique<CGlFixedFunction>(m_Alive))
	, m_StreamVertices(std::make_unique<CGlStreamBuffer>(m_Alive))
	, m_StreamIndices(std::make_unique<CGlStreamBuffer>(m_Alive))
{
	// One vertex array serves all of the device's draws, so input settings persist from draw to
	// draw and BindVertexInputs has to undo what a draw no longer uses.
	glGenVertexArrays(1, &m_VertexArray);
	glBindVertexArray(m_VertexArray);
	glGenFramebuffers(1, &m_DrawFramebuffer);
	glGenFramebuffers(1, &m_ReadFramebuffer);
	glGenSamplers(MAX_SAMPLERS, m_Samplers);
	// Lets the vertex shader's gl_PointSize decide the size of points.
	glEnable(GL_PROGRAM_POINT_SIZE);
	// Point sprites take texture coordinate (0, 0) at their top left, and the top row is OpenGL's row 0.
	glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
	// Without either extension m_MaxAnisotropy keeps its initial value.
	if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
		glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m_MaxAnisotropy);
	// All ones stands for not yet applied: the first comparison in ApplySamplerStates then finds a
	// difference, which gets the unit's sampler object bound and set.
	for (auto& sampler : m_AppliedSamplers)
		std::fill(std::begin(sampler), std::end(sampler), 0xFFFFFFFFu);
}

CGlRenderDevice::~CGlRenderDevice()
{
	// The surfaces, the gamma pass and the helpers were given the same token, so they are let go
	// whether or not the context still lives. The names the device made itself are deleted further
	// down, and just while it does.
	const bool alive = *m_Alive;
	m_Samples.reset();
	m_GammaPass.reset();
	m_BackBuffer.Reset();
	m_DepthStencil.Reset();
	ResetStates(GetPresentParameters());
	SetDefaultTargets(nullptr, nullptr);
	m_FixedFunction.reset();
	m_StreamVertices.reset();
	m_StreamIndices.reset();
	if (!alive)
		return;
	glDeleteSamplers(MAX_SAMPLERS, m_Samplers);
	glDeleteFramebuffers(1, &m_DrawFramebuffer);
	glDeleteFramebuffers(1, &m_ReadFramebuffer);
	glDeleteVertexArrays(1, &m_VertexArray);
}

bool CGlRenderDevice::MakeDefaultTargets(const SPresentParameters& parameters)
{
	const uint32_t width = parameters.backBufferWidth;
	const uint32_t height = parameters.backBufferHeight;
	// A refused size returns before the old targets are let go. Past this check they are released
	// ahead of making the new ones, so the old and new sets need not fit in memory together on the
	// device's account.
	if (!IsSize(width, height, m_Caps))
		return false;
	m_BackBuffer.Reset();
	m_DepthStencil.Reset();
	*m_BackBuffer.Receive() = CGlSurface::Create(SSurfaceDesc{FORMAT_A8R8G8B8, USAGE_RENDERTARGET, POOL_DEFAULT, width, height}, m_Alive);
	if (parameters.autoDepthStencil)
		*m_DepthStencil.Receive() =
			CGlSurface::Create(SSurfaceDesc{parameters.autoDepthStencilFormat, USAGE_DEPTHSTENCIL, POOL_DEFAULT, width, height}, m_Alive);
	if (!m_BackBuffer || (parameters.autoDepthStencil && !m_DepthStencil))
		return false;
	SetDefaultTargets(m_BackBuffer.Get(), m_DepthStencil.Get());
	// The multisampled target belongs to the former size and goes with it. Sample counts of 0 and
	// 1 mean none; when its Create gives null the device still works, with BindTargets drawing
	// straight into the back buffer.
	m_Samples.reset();
	m_SamplesDrawn = false;
	if (parameters.multiSampleType >= 2)
		m_Samples = CGlSampleTarget::Create(static_cast<GLsizei>(width), static_cast<GLsizei>(height), static_cast<GLsizei>(parameters.multiSampleType),
			parameters.autoDepthStencil, m_Alive);
	return true;
}

RenderResult CGlRenderDevice::Reset(const SPresentParameters& parameters)
{
	// The states are reset before the new size is checked, so they have been reset even when the
	// call is then refused.
	ResetStates(parameters);
	if (!MakeDefaultTargets(parameters))
		return RESULT_INVALID_CALL;
	m_Context.SetSwapInterval(parameters.vsync);
	if (m_Context.HasWindow())
		m_Context.SetWindowMode(static_cast<int>(parameters.backBufferWidth), static_cast<int>(parameters.backBufferHeight), !parameters.windowed);
	return RESULT_OK;
}

RenderResult CGlRenderDevice::Present()
{
	// The order matters: the samples have to be in the back buffer before the ramp runs over it,
	// and the ramp has to be applied before the copy to the window.
	ResolveSamples();
	ApplyGamma();
	// Without a window there is nothing to copy to, yet the swap is still passed on to the
	// context.
	if (!m_Context.HasWindow())
	{
		m_Context.SwapBuffers();
		return RESULT_OK;
	}
	const SSurfaceDesc back = m_BackBuffer->GetDesc();
	int width = 0;
	int height = 0;
	m_Context.GetDrawableSize(width, height);
	glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ReadFramebuffer);
	glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GlSurface(m_BackBuffer.Get())->GetTexture(), 0);
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
	// The scissor test also clips blits, so a rectangle left from the last draw would cut the
	// picture.
	glDisable(GL_SCISSOR_TEST);
	// At equal sizes each pixel is copied exactly; when the window's drawable differs from the
	// back buffer the picture is stretched with linear filtering.
	const bool sameSize = static_cast<uint32_t>(width) == back.width && static_cast<uint32_t>(height) == back.height;
	// The back buffer keeps its top row first, the window its bottom row: the copy turns it over.
	glBlitFramebuffer(0, 0, static_cast<GLint>(back.width), static_cast<GLint>(back.height), 0, height, width, 0, GL_COLOR_BUFFER_BIT,
		sameSize ? GL_NEAREST : GL_LINEAR);
	m_Context.SwapBuffers();
	// No texture has the name 0, so the next BindTargets attaches its colour texture afresh.
	m_AttachedColour = 0;
	return RESULT_OK;
}

void CGlRenderDevice::SetGammaRamp(const SGammaRamp& ramp)
{
	// The context is asked first, even for an identity ramp, so that a ramp set on the display
	// earlier is replaced. The pass is needed just when the context declines and the ramp changes
	// something.
	if (m_Context.SetGammaRamp(ramp) || CGlGammaPass::IsIdentity(ramp))
	{
		m_GammaPass.reset();
		return;
	}
	if (!m_GammaPass)
		m_GammaPass = CGlGammaPass::Create(m_Alive);
	// If the pass could not be built, frames are shown without the ramp.
	if (m_GammaPass)
		m_GammaPass->SetRamp(ramp);
}

void CGlRenderDevice::ApplyGamma()
{
	if (!m_GammaPass)
		return;
	const CGlSurface* back = GlSurface(m_BackBuffer.Get());
	const SSurfaceDesc desc = back->GetDesc();
	// The ramp is drawn into the back buffer itself, so its pixels differ after Present from what
	// the draws left there.
	m_GammaPass->Apply(m_ReadFramebuffer, m_DrawFramebuffer, back->GetTexture(), back->GetLevel(), static_cast<GLsizei>(desc.width),
		static_cast<GLsizei>(desc.height));
	// The pass leaves the back buffer attached to the draw framebuffer and no vertex array bound;
	// the remembered attachment and the device's vertex array are brought back in line here.
	m_AttachedColour = back->GetTexture();
	m_AttachedLevel = back->GetLevel();
	glBindVertexArray(m_VertexArray);
}

RenderResult CGlRenderDevice::Clear(uint32_t rectCount, const SRect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil)
{
	const bool depth = (flags & (CLEAR_ZBUFFER | CLEAR_STENCIL)) != 0;
	// BindTargets comes last because it changes OpenGL's bindings: a call refused for its
	// arguments leaves them alone.
	if ((rectCount > 0 && rects == nullptr) || (depth && GetCurrentDepthStencil() == nullptr) || !BindTargets())
		return RESULT_INVALID_CALL;
	GLbitfield mask = 0;
	if ((flags & CLEAR_TARGET) != 0)
		mask |= GL_COLOR_BUFFER_BIT;
	if ((flags & CLEAR_ZBUFFER) != 0)
		mask |= GL_DEPTH_BUFFER_BIT;
	if ((flags & CLEAR_STENCIL) != 0)
		mask |= GL_STENCIL_BUFFER_BIT;
	GLfloat rgba[4];
	ColourOf(color, rgba);
	glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
	glClearDepth(z);
	glClearStencil(static_cast<GLint>(stencil));
	// glClear obeys the write masks, so a mask left by a draw would hold back part of the clear.
	// ApplyStates sets the colour and depth masks again for the next draw.
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	glDepthMask(GL_TRUE);
	glStencilMask(0xFFFFFFFF);
	// The clear covers the viewport, within the scissor rectangle when that test is on, and within each rectangle given.
	const SViewportRect& viewport = GetViewport();
	// Rectangles are kept as edges, not sizes, so that they intersect by larger left and top,
	// smaller right and bottom. A viewport from 100 to 300 with a scissor from 50 to 250 leaves
	// 100 to 250.
	SRect area{static_cast<int32_t>(viewport.x), static_cast<int32_t>(viewport.y), static_cast<int32_t>(viewport.x + viewport.width),
		static_cast<int32_t>(viewport.y + viewport.height)};
	if (GetRenderState(RS_SCISSORTESTENABLE) != 0)
	{
		const SRect& scissor = GetScissorRect();
		area = SRect{std::max(area.left, scissor.left), std::max(area.top, scissor.top), std::min(area.right, scissor.right),
			std::min(area.bottom, scissor.bottom)};
	}
	// OpenGL's clear ignores the viewport, so the area is enforced with the scissor test even when
	// the caller's own test is off; ApplyStates puts that back at the next draw.
	glEnable(GL_SCISSOR_TEST);
	// With no rectangles given, one round clears the whole area.
	const uint32_t count = rectCount > 0 ? rectCount : 1;
	for (uint32_t i = 0; i < count; ++i)
	{
		const SRect part = rectCount > 0 ? SRect{std::max(area.left, rects[i].left), std::max(area.top, rects[i].top),
											 std::min(area.right, rects[i].right), std::min(area.bottom, rects[i].bottom)}
										 : area;
		// Rectangles that do not meet the area come out with right at or before left, or bottom at
		// or before top; glScissor refuses negative sizes.
		if (part.right <= part.left || part.bottom <= part.top)
			continue;
		glScissor(part.left, part.top, part.right - part.left, part.bottom - part.top);
		glClear(mask);
	}
	return RESULT_OK;
}

RenderResult CGlRenderDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, EPool pool, CVertexBuffer** buffer)
{
	// A refused call leaves the caller's pointer unwritten.
	if (buffer == nullptr || length == 0)
		return RESULT_INVALID_CALL;
	*buffer = new CGlVertexBuffer(SBufferDesc{length, usage, pool, fvf}, "VertexBuffer", m_Alive);
	return RESULT_OK;
}

RenderResult CGlRenderDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, EFormat format, EPool pool, CIndexBuffer** buffer)
{
	// The format is stored in the buffer's description, from which DrawIndexedPrimitive later
	// takes the size of an index.
	if (buffer == nullptr || length == 0 || !IsIndexFormat(format))
		return RESULT_INVALID_CALL;
	*buffer = new CGlIndexBuffer(SBufferDesc{length, usage, pool, format}, "IndexBuffer", m_Alive);
	return RESULT_OK;
}

RenderResult CGlRenderDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, EFormat format, EPool pool,
	CTexture** texture)
{
	// Bad arguments leave the caller's pointer alone, whereas a failed Create sets it to null
	// through HandOut.
	if (texture == nullptr || !IsSize(width, height, m_Caps))
		return RESULT_INVALID_CALL;
	return HandOut(CGlTexture::Create(SSurfaceDesc{format, usage, pool, width, height}, levels, m_Alive), texture);
}

RenderResult CGlRenderDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, EFormat format, EPool pool,
	CCubeTexture** texture)
{
	if (texture == nullptr || !IsSize(edge, edge, m_Caps))
		return RESULT_INVALID_CALL;
	return HandOut(CGlCubeTexture::Create(SSurfaceDesc{format, usage, pool, edge, edge}, levels, m_Alive), texture);
}

RenderResult CGlRenderDevice::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
	EFormat format, EPool pool, CVolumeTexture** texture)
{
	// Volumes are held to their own limit, the same for the three extents, and not to the limits
	// of flat textures.
	if (texture == nullptr || width == 0 || height == 0 || depth == 0 || width > m_Caps.maxVolumeExtent || height > m_Caps.maxVolumeExtent
		|| depth > m_Caps.maxVolumeExtent)
		return RESULT_INVALID_CALL;
	return HandOut(CGlVolumeTexture::Create(SVolumeDesc{format, usage, pool, width, height, depth}, levels, m_Alive), texture);
}

RenderResult CGlRenderDevice::CreateRenderTarget(uint32_t width, uint32_t height, EFormat format, CSurface** surface)
{
	if (surface == nullptr || !IsSize(width, height, m_Caps))
		return RESULT_INVALID_CALL;
	return HandOut(CGlSurface::Create(SSurfaceDesc{format, USAGE_RENDERTARGET, POOL_DEFAULT, width, height}, m_Alive), surface);
}

RenderResult CGlRenderDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, EFormat format, CSurface** surface)
{
	if (surface == nullptr || !IsSize(width, height, m_Caps))
		return RESULT_INVALID_CALL;
	return HandOut(CGlSurface::Create(SSurfaceDesc{format, USAGE_DEPTHSTENCIL, POOL_DEFAULT, width, height}, m_Alive), surface);
}

RenderResult CGlRenderDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, EFormat format, EPool pool, CSurface** surface)
{
	if (surface == nullptr || !IsSize(width, height, m_Caps))
		return RESULT_INVALID_CALL;
	// Usage 0 marks a surface that is neither a render target nor a depth buffer; unlike those
	// two, it takes the pool from the caller.
	return HandOut(CGlSurface::Create(SSurfaceDesc{format, 0, pool, width, height}, m_Alive), surface);
}

RenderResult CGlRenderDevice::CreateShaderProgram(const std::string& vertexSource, const std::string& pixelSource, CShaderProgram** program,
	std::string* errors)
{
	if (program == nullptr)
		return RESULT_INVALID_CALL;
	std::string text;
	*program = CGlShaderProgram::Create(vertexSource, pixelSource, text, m_Alive);
	// The text is handed over on success as well, replacing whatever the caller's string held.
	if (errors != nullptr)
		*errors = text;
	return *program != nullptr ? RESULT_OK : RESULT_INVALID_CALL;
}

CGlRenderDevice::SStreams CGlRenderDevice::BoundStreams() const
{
	SStreams streams;
	for (uint32_t stream = 0; stream < MAX_STREAMS; ++stream)
	{
		const auto* buffer = dynamic_cast<const CGlVertexBuffer*>(GetStreamSource(stream));
		// A stream without a vertex buffer of this device keeps the defaults of SStreams;
		// BindVertexInputs refuses a draw whose elements read from a stream with buffer 0.
		if (buffer == nullptr)
			continue;
		streams.buffer[stream] = buffer->GetName();
		streams.offset[stream] = GetStreamOffset(stream);
		streams.stride[stream] = GetStreamStride(stream);
		streams.length[stream] = buffer->GetDesc().length;
	}
	return streams;
}

// Needs range.count set beforehand. For 16-bit indices, start 6 and count 36 give byte offset 12
// and an end at byte 84, which must lie within the buffer. The sums are done in 64 bits, so a
// large start index cannot wrap round and pass.
bool CGlRenderDevice::SetIndexRange(SDrawRange& range, EFormat format, uint32_t startIndex, uint64_t length)
{
	const uint64_t size = format == FORMAT_INDEX32 ? 4 : 2;
	range.indexed = true;
	range.indexType = format == FORMAT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
	range.indexOffset = startIndex * size;
	return range.indexOffset + range.count * size <= length;
}

RenderResult CGlRenderDevice::DrawPrimitive(EPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount)
{
	SDrawRange range;
	range.type = type;
	range.count = static_cast<uint32_t>(GetPrimitiveVertexCount(type, static_cast<int>(primitiveCount)));
	range.firstVertex = startVertex;
	// The end is one past the last vertex: start 4 with 6 vertices gives 4 to 10.
	range.endVertex = static_cast<int64_t>(startVertex) + range.count;
	return Draw(range, BoundStreams());
}

RenderResult CGlRenderDevice::DrawIndexedPrimitive(EPrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
	uint32_t startIndex, uint32_t primitiveCount)
{
	const auto* indices = dynamic_cast<const CGlIndexBuffer*>(GetIndices());
	if (indices == nullptr)
		return RESULT_INVALID_CALL;
	SDrawRange range;
	range.type = type;
	range.count = static_cast<uint32_t>(GetPrimitiveVertexCount(type, static_cast<int>(primitiveCount)));
	// The caller's range shifted by the base vertex, for the bounds check in BindVertexInputs:
	// base 100, minIndex 4 and 20 vertices give 104 to 124. A negative base is fine while the sum
	// stays at 0 or more; Draw refuses it otherwise.
	range.firstVertex = static_cast<int64_t>(baseVertex) + minIndex;
	range.endVertex = range.firstVertex + vertexCount;
	range.baseVertex = baseVertex;
	range.indexBuffer = indices->GetName();
	const SBufferDesc desc = indices->GetDesc();
	// The index size comes from the buffer's own format, and a range running past its end is
	// refused before anything is bound.
	if (!SetIndexRange(range, static_cast<EFormat>(desc.format), startIndex, desc.length))
		return RESULT_INVALID_CALL;
	return Draw(range, BoundStreams());
}

RenderResult CGlRenderDevice::DrawPrimitiveUP(EPrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride)
{
	SDrawRange range;
	range.type = type;
	range.count = static_cast<uint32_t>(GetPrimitiveVertexCount(type, static_cast<int>(primitiveCount)));
	range.endVertex = range.count;
	RenderResult result = RESULT_INVALID_CALL;
	if (vertices != nullptr && stride > 0 && range.count > 0)
		result = Draw(range, StreamVertices(vertices, stride, static_cast<uint64_t>(range.count) * stride));
	// Stream 0 is unset whether or not the draw went through, so a caller must set its vertex
	// buffer again before the next draw from buffers.
	CRenderDevice::SetStreamSource(0, nullptr, 0, 0);
	return result;
}

RenderResult CGlRenderDevice::DrawIndexedPrimitiveUP(EPrimitiveType type, uint32_t minIndex, uint32_t vertexCount, uint32_t primitiveCount,
	const void* indices, EFormat indexFormat, const void* vertices, uint32_t stride)
{
	SDrawRange range;
	range.type = type;
	range.count = static_cast<uint32_t>(GetPrimitiveVertexCount(type, static_cast<int>(primitiveCount)));
	range.firstVertex = minIndex;
	range.endVertex = static_cast<int64_t>(minIndex) + vertexCount;
	const uint64_t indexBytes = static_cast<uint64_t>(range.count) * (indexFormat == FORMAT_INDEX32 ? 4 : 2);
	RenderResult result = RESULT_INVALID_CALL;
		// SetIndexRange stands last in the condition since it writes to the range; the length it
		// gets is computed from the same count, so here it serves to fill in the index type.
		if (indices != nullptr && vertices != nullptr && stride > 0 && range.count > 0 && IsIndexFormat(indexFormat) && SetIndexRange(range, indexFormat, 0, indexBytes))
	{
		range.indexBuffer = m_StreamIndices->GetName();
		// Replaces the offset of 0 with the place where the indices were written in the stream
		// buffer.
		range.indexOffset = m_StreamIndices->Write(indices, indexBytes);
		// Indices count from the start of the caller's array, so the vertices before minIndex are
		// copied too: minIndex 10 with 20 vertices of 32 bytes uploads 30 vertices, 960 bytes.
		result = Draw(range, StreamVertices(vertices, stride, static_cast<uint64_t>(range.endVertex) * stride));
	}
	// Stream 0 and the index buffer are both unset, on refusal as well.
	CRenderDevice::SetStreamSource(0, nullptr, 0, 0);
	CRenderDevice::SetIndices(nullptr);
	return result;
}

CGlRenderDevice::SStreams CGlRenderDevice::StreamVertices(const void* vertices, uint32_t stride, uint64_t bytes)
{
	// Starting from the bound streams lets the other streams, such as instance data, take part in
	// a draw whose stream 0 comes from memory.
	SStreams streams = BoundStreams();
	const size_t offset = m_StreamVertices->Write(vertices, bytes);
	streams.buffer[0] = m_StreamVertices->GetName();
	streams.offset[0] = offset;
	streams.stride[0] = stride;
	// The length ends at the data just written and not at the end of the buffer: 960 bytes at
	// offset 4096 give 5056, so the bounds check also catches reads past this draw's own vertices.
	streams.length[0] = offset + bytes;
	return streams;
}

RenderResult CGlRenderDevice::Draw(const SDrawRange& range, const SStreams& streams)
{
	// Counts of 0 and negative first vertices are turned away before OpenGL is touched.
	if (range.count == 0 || range.firstVertex < 0 || !BindTargets())
		return RESULT_INVALID_CALL;
	uint8_t components[16] = {};
	bool transformed = false;
	GLsizei instances = 1;
	// Has to come before BindProgram: the component counts and the transformed flag it finds are
	// part of the key that picks a fixed-function program.
	if (!BindVertexInputs(range, streams, components, transformed, instances))
		return RESULT_INVALID_CALL;
	CGlShaderProgram* program = BindProgram(components, transformed, range.type);
	if (program == nullptr)
		return RESULT_INVALID_CALL;
	BindTextures();
	ApplyStates();
	const GLenum mode = PrimitiveMode(range.type);
	const GLsizei count = static_cast<GLsizei>(range.count);
	if (!range.indexed)
		glDrawArraysInstanced(mode, static_cast<GLint>(range.firstVertex), count, instances);
	else
	{
		// The index buffer binding belongs to the vertex array, so it has to follow
		// BindVertexInputs, which binds that array.
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, range.indexBuffer);
		// With a buffer bound, the pointer argument is read as a byte offset into it. The base
		// vertex is added to each index by OpenGL, so the attribute pointers need no shift.
		glDrawElementsInstancedBaseVertex(mode, count, range.indexType, reinterpret_cast<const void*>(range.indexOffset), instances,
			range.baseVertex);
	}
	return RESULT_OK;
}

bool CGlRenderDevice::BindVertexInputs(const SDrawRange& range, const SStreams& streams, uint8_t (&components)[16], bool& transformed,
	GLsizei& instances)
{
	const CVertexDeclaration* declaration = GetVertexDeclaration();
	// A vertex declaration takes precedence over the FVF code.
	const std::vector<SVertexElement> elements = declaration != nullptr ? declaration->GetElements() : GetFvfElements(GetFVF());
	instances = InstanceCount(GetStreamSourceFreq(0));
	glBindVertexArray(m_VertexArray);
	uint32_t enabled = 0;
	for (const SVertexElement& element : elements)
	{
		const int location = CGlShaderProgram::AttributeLocation(element.usage, element.usageIndex);
		// Elements the shaders have no attribute for are passed over, as are those of streams out
		// of range. When two elements share a location the first one counts.
		if (location < 0 || element.stream >= MAX_STREAMS || (enabled & (1u << location)) != 0)
			continue;
		const uint32_t stream = element.stream;
		// Stream 0 holds the instance count in its frequency, so just the later streams can step
		// per instance.
		const bool perInstance = stream > 0 && (GetStreamSourceFreq(stream) & STREAM_INSTANCEDATA) != 0;
		// The furthest element the draw reads: the last instance for instance data, otherwise the
		// last vertex of the range.
		const uint64_t last = perInstance ? static_cast<uint64_t>(instances) - 1 : static_cast<uint64_t>(range.endVertex - 1);
		// One past the last byte read: last vertex 23, stride 32, element offset 12 and a FLOAT3
		// of 12 bytes give 736 + 12 + 12 = 760, which may equal the stream's length but not pass
		// it.
		const uint64_t end = streams.offset[stream] + last * streams.stride[stream] + element.offset + static_cast<uint64_t>(GetDeclTypeSize(element.type));
		if (streams.buffer[stream] == 0 || end > streams.length[stream] || range.endVertex <= range.firstVertex)
			return false;
		const SAttributeFormat format = AttributeFormat(element.type);
		glBindBuffer(GL_ARRAY_BUFFER, streams.buffer[stream]);
		// The pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the
		// binding above has to come first.
		glVertexAttribPointer(static_cast<GLuint>(location), format.size, format.type, format.normalized, static_cast<GLsizei>(streams.stride[stream]),
			reinterpret_cast<const void*>(streams.offset[stream] + element.offset));
		// Set to 0 as well as 1, because the shared vertex array would otherwise keep the divisor
		// of an earlier instanced draw.
		glVertexAttribDivisor(static_cast<GLuint>(location), perInstance ? 1 : 0);
		components[location] = format.components;
		enabled |= 1u << location;
		if (element.usage == DECLUSAGE_POSITIONT)
			transformed = true;
	}
	// Without an input at location 0 there is nothing to draw.
	if ((enabled & 1u) == 0)
		return false;
	for (GLuint location = 0; location < 16; ++location)
	{
		const uint32_t bit = 1u << location;
		// Just the changes are sent: going from inputs 0, 1, 2 to 0 and 2 disables location 1
		// alone. The refusals above return before this loop, so m_EnabledInputs keeps matching the
		// vertex array.
		if ((enabled & bit) != (m_EnabledInputs & bit))
		{
			if ((enabled & bit) != 0)
				glEnableVertexAttribArray(location);
			else
				glDisableVertexAttribArray(location);
		}
	}
	m_EnabledInputs = enabled;
	return true;
}

CGlShaderProgram* CGlRenderDevice::BindProgram(const uint8_t (&components)[16], bool transformed, EPrimitiveType type)
{
	// A shader program set on the device wins; without one, or with one of another kind, the
	// fixed-function states choose the program.
	CGlShaderProgram* program = dynamic_cast<CGlShaderProgram*>(GetShaderProgram());
	if (program == nullptr)
	{
		// Flat textures alone count here: a stage holding a cube or volume texture is keyed as
		// untextured.
		bool textured[MAX_TEXTURE_STAGES] = {};
		for (uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
			textured[stage] = dynamic_cast<CGlTexture*>(GetTexture(stage)) != nullptr;
		program = m_FixedFunction->Prepare(CGlFixedFunction::MakeKey(*this, components, transformed, type, textured), *this);
	}
	if (program == nullptr)
		return nullptr;
	const SViewportRect& viewport = GetViewport();
	// The size is handed over at each draw, as the viewport may have changed since the program was
	// last used.
	program->SetViewportSize(viewport.width, viewport.height);
	program->Use();
	return program;
}

void CGlRenderDevice::BindTextures()
{
	for (uint32_t sampler = 0; sampler < MAX_SAMPLERS; ++sampler)
	{
		GLenum target = GL_TEXTURE_2D;
		const GLuint name = GlTextureName(GetTexture(sampler), target);
		// The target is compared as well as the name, since an empty unit can still differ in its
		// target.
		if (name != m_BoundTextures[sampler] || target != m_BoundTargets[sampler])
		{
			glActiveTexture(GL_TEXTURE0 + sampler);
			// A unit samples one kind at a time: the texture of another kind it held is let go.
			if (target != m_BoundTargets[sampler])
				glBindTexture(m_BoundTargets[sampler], 0);
			glBindTexture(target, name);
			m_BoundTextures[sampler] = name;
			m_BoundTargets[sampler] = target;
		}
		// An empty unit has nothing to sample, so its states wait until a texture is set.
		if (name != 0)
			ApplySamplerStates(sampler);
	}
}

void CGlRenderDevice::ApplySamplerStates(uint32_t sampler)
{
	uint32_t states[SAMP_COUNT];
	for (uint32_t state = 0; state < SAMP_COUNT; ++state)
		states[state] = GetSamplerState(sampler, static_cast<ESamplerState>(state));
	// The states are compared as a whole with those last applied; one difference sets the whole
	// sampler object again.
	if (std::equal(std::begin(states), std::end(states), std::begin(m_AppliedSamplers[sampler])))
		return;
	std::copy(std::begin(states), std::end(states), std::begin(m_AppliedSamplers[sampler]));
	const GLuint name = m_Samplers[sampler];
	// Sampler objects override the parameters stored in a texture, so one texture can be sampled
	// differently on two units. The binding stays, and nothing else here needs to repeat it.
	glBindSampler(sampler, name);
	glSamplerParameteri(name, GL_TEXTURE_WRAP_S, AddressMode(states[SAMP_ADDRESSU]));
	glSamplerParameteri(name, GL_TEXTURE_WRAP_T, AddressMode(states[SAMP_ADDRESSV]));
	glSamplerParameteri(name, GL_TEXTURE_WRAP_R, AddressMode(states[SAMP_ADDRESSW]));
	GLfloat border[4];
	ColourOf(states[SAMP_BORDERCOLOR], border);
	glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, border);
	const bool linearMagnification = states[SAMP_MAGFILTER] == TEXF_LINEAR || states[SAMP_MAGFILTER] == TEXF_ANISOTROPIC;
	glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, linearMagnification ? GL_LINEAR : GL_NEAREST);
	glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, MinificationFilter(states[SAMP_MINFILTER], states[SAMP_MIPFILTER]));
	if (m_MaxAnisotropy > 1.0f)
	{
		// The level asked for counts only with anisotropic minification, and is held to what the
		// driver offers: 16 with a maximum of 8 gives 8, and 0 gives 1.
		const GLfloat wanted = states[SAMP_MINFILTER] == TEXF_ANISOTROPIC ? static_cast<GLfloat>(states[SAMP_MAXANISOTROPY]) : 1.0f;
		glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::clamp(wanted, 1.0f, m_MaxAnisotropy));
	}
}

// Sends the states at every draw without comparing them with earlier ones, which is why Clear, the
// copies and the gamma pass may leave the viewport, scissor test, colour mask and fill mode
// changed.
void CGlRenderDevice::ApplyStates()
{
	const SViewportRect& viewport = GetViewport();
	// The y position goes in unchanged, because row 0 of the targets is the top row.
	glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
	glDepthRange(viewport.minZ, viewport.maxZ);
	if (GetRenderState(RS_ALPHABLENDENABLE) != 0)
	{
		glEnable(GL_BLEND);
		glBlendFunc(BlendFactor(GetRenderState(RS_SRCBLEND)), BlendFactor(GetRenderState(RS_DESTBLEND)));
		glBlendEquation(BlendEquation(GetRenderState(RS_BLENDOP)));
	}
	else
		glDisable(GL_BLEND);
	// The test is turned off without a depth surface, whatever the state says.
	if (GetRenderState(RS_ZENABLE) != 0 && GetCurrentDepthStencil() != nullptr)
	{
		glEnable(GL_DEPTH_TEST);
		glDepthFunc(CompareFunction(GetRenderState(RS_ZFUNC)));
	}
	else
		glDisable(GL_DEPTH_TEST);
	// OpenGL writes no depth while the depth test is disabled, so this mask matters just when the
	// test above is on.
	glDepthMask(GetRenderState(RS_ZWRITEENABLE) != 0 ? GL_TRUE : GL_FALSE);
	// Targets keep their top row first, so a triangle clockwise on the screen winds counter-clockwise for OpenGL.
	const uint32_t cull = GetRenderState(RS_CULLMODE);
	if (cull == CULL_CW || cull == CULL_CCW)
	{
		glEnable(GL_CULL_FACE);
		glFrontFace(GL_CCW);
		// CULL_CCW drops triangles that run counter-clockwise on the screen; for OpenGL these wind
		// clockwise and so are back faces.
		glCullFace(cull == CULL_CCW ? GL_BACK : GL_FRONT);
	}
	else
		glDisable(GL_CULL_FACE);
	const uint32_t fill = GetRenderState(RS_FILLMODE);
	glPolygonMode(GL_FRONT_AND_BACK, fill == FILL_WIREFRAME ? GL_LINE : (fill == FILL_POINT ? GL_POINT : GL_FILL));
	if (GetRenderState(RS_SCISSORTESTENABLE) != 0)
	{
		const SRect& scissor = GetScissorRect();
		glEnable(GL_SCISSOR_TEST);
		// A rectangle with its edges swapped becomes an empty one that lets nothing through, where
		// a negative size would be an OpenGL error and leave the former rectangle in force.
		glScissor(scissor.left, scissor.top, std::max(0, scissor.right - scissor.left), std::max(0, scissor.bottom - scissor.top));
	}
	else
		glDisable(GL_SCISSOR_TEST);
	const uint32_t write = GetRenderState(RS_COLORWRITEENABLE);
	glColorMask((write & COLORWRITE_RED) != 0, (write & COLORWRITE_GREEN) != 0, (write & COLORWRITE_BLUE) != 0, (write & COLORWRITE_ALPHA) != 0);
}

bool CGlRenderDevice::BindTargets()
{
	const CGlSurface* colour = GlSurface(GetCurrentRenderTarget());
	// A colour target with a texture is required, so a draw or clear with a depth surface alone is
	// refused.
	if (colour == nullptr || colour->GetTexture() == 0)
		return false;
	// The multisampled target stands in for the default pair as a whole. If either the colour or
	// the depth surface is another one, drawing goes to the single-sampled surfaces below.
	if (m_Samples && GetCurrentRenderTarget() == m_BackBuffer.Get() && GetCurrentDepthStencil() == m_DepthStencil.Get())
	{
		m_Samples->Bind();
		// Tells ResolveSamples that the back buffer is now behind the samples.
		m_SamplesDrawn = true;
		return true;
	}
	const CGlSurface* depth = GlSurface(GetCurrentDepthStencil());
	const GLuint depthName = depth != nullptr ? depth->GetRenderbuffer() : 0;
	// A depth texture's level, when the depth surface is no render buffer.
	const GLuint depthTexture = depth != nullptr && depthName == 0 ? depth->GetTexture() : 0;
	glBindFramebuffer(GL_FRAMEBUFFER, m_DrawFramebuffer);
	// The level counts too: drawing into the mip levels of one texture changes the level while the
	// name stays.
	if (colour->GetTexture() != m_AttachedColour || colour->GetLevel() != m_AttachedLevel)
	{
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour->GetTexture(), colour->GetLevel());
		m_AttachedColour = colour->GetTexture();
		m_AttachedLevel = colour->GetLevel();
	}
	if (depthName != m_AttachedDepth || depthTexture != m_AttachedDepthTexture)
	{
		const bool stencil = depth != nullptr && depth->GetDesc().format == FORMAT_D24S8;
		const GLenum attachment = stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
		// Both attachment points are emptied first. Going from a D24S8 surface to a D16 one would
		// otherwise leave the old stencil attached next to the new depth.
		glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
		glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
		if (depthTexture != 0)
			glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, depthTexture, depth->GetLevel());
		else
			glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthName);
		m_AttachedDepth = depthName;
		m_AttachedDepthTexture = depthTexture;
	}
	return true;
}

void CGlRenderDevice::ResolveSamples()
{
	// Without new drawing into the samples the back buffer is already up to date, and resolving
	// again would overwrite what was copied into it since.
	if (!m_SamplesDrawn)
		return;
	m_SamplesDrawn = false;
	const CGlSurface* back = GlSurface(m_BackBuffer.Get());
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_DrawFramebuffer);
	glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, back->GetTexture(), back->GetLevel());
	// The back buffer has taken the place of the last colour target on the draw framebuffer, so
	// the remembered attachment follows.
	m_AttachedColour = back->GetTexture();
	m_AttachedLevel = back->GetLevel();
	glDisable(GL_SCISSOR_TEST);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	m_Samples->ResolveIntoDrawFramebuffer();
}

RenderResult CGlRenderDevice::StretchRect(CSurface* source, const SRect* sourceRect, CSurface* destination, const SRect* destinationRect,
	ETextureFilter filter)
{
	// The source may be the back buffer, whose latest drawing could still be in the samples.
	ResolveSamples();
	const CGlSurface* from = GlSurface(source);
	const CGlSurface* to = GlSurface(destination);
	// Two depth surfaces take their own path, where the rectangles and the filter play no part.
	if (from != nullptr && to != nullptr && IsDepthFormat(from->GetDesc().format) && IsDepthFormat(to->GetDesc().format))
		return CopyDepthStencil(*from, *to);
	// Both ends are attached to framebuffers as colour textures, which compressed formats do not
	// allow.
	if (from == nullptr || to == nullptr || from->GetTexture() == 0 || to->GetTexture() == 0 || from->GetFormat().compressed
		|| to->GetFormat().compressed)
		return RESULT_INVALID_CALL;
	const SSurfaceDesc fromDesc = from->GetDesc();
	const SSurfaceDesc toDesc = to->GetDesc();
	// A null rectangle stands for the whole surface, on either side.
	const SRect fromArea = sourceRect != nullptr ? *sourceRect : SRect{0, 0, static_cast<int32_t>(fromDesc.width), static_cast<int32_t>(fromDesc.height)};
	const SRect toArea = destinationRect != nullptr ? *destinationRect : SRect{0, 0, static_cast<int32_t>(toDesc.width), static_cast<int32_t>(toDesc.height)};
	glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ReadFramebuffer);
	glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from->GetTexture(), from->GetLevel());
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_DrawFramebuffer);
	glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, to->GetTexture(), to->GetLevel());
	// The destination now sits on the draw framebuffer; without this, BindTargets could take the
	// former target for still attached and draw into the wrong texture.
	m_AttachedColour = to->GetTexture();
	m_AttachedLevel = to->GetLevel();
	glDisable(GL_SCISSOR_TEST);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	// Rectangles of different sizes scale the picture. Filters other than TEXF_LINEAR, anisotropic
	// included, copy with nearest sampling.
	glBlitFramebuffer(fromArea.left, fromArea.top, fromArea.right, fromArea.bottom, toArea.left, toArea.top, toArea.right, toArea.bottom,
		GL_COLOR_BUFFER_BIT, filter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
	return RESULT_OK;
}

RenderResult CGlRenderDevice::CopyDepthStencil(const CGlSurface& from, const CGlSurface& to)
{
	// Depth surfaces, render buffers or depth textures' levels, are copied whole, between surfaces of one size and
	// format only, as the depth values stand.
	const SSurfaceDesc fromDesc = from.GetDesc();
	const SSurfaceDesc toDesc = to.GetDesc();
	if (fromDesc.width != toDesc.width || fromDesc.height != toDesc.height || fromDesc.format != toDesc.format)
		return RESULT_INVALID_CALL;
	const bool stencil = fromDesc.format == FORMAT_D24S8;
	// The attachment point has to suit the format: D24S8 carries stencil and needs the combined
	// one.
	const GLenum attachment = stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
	const auto attach = [attachment](GLenum framebuffer, const CGlSurface& surface) {
		if (surface.GetRenderbuffer() != 0)
			glFramebufferRenderbuffer(framebuffer, attachment, GL_RENDERBUFFER, surface.GetRenderbuffer());
		else
			glFramebufferTexture2D(framebuffer, attachment, GL_TEXTURE_2D, surface.GetTexture(), surface.GetLevel());
	};
	glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ReadFramebuffer);
	attach(GL_READ_FRAMEBUFFER, from);
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_DrawFramebuffer);
	// Emptied for the same reason as in BindTargets: a stencil left from another format must not
	// stay beside the new depth.
	glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
	glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
	attach(GL_DRAW_FRAMEBUFFER, to);
	// Remembered the way BindTargets does it: one of the two names is 0, depending on whether the
	// surface is a render buffer or a texture.
	m_AttachedDepth = to.GetRenderbuffer();
	m_AttachedDepthTexture = to.GetRenderbuffer() != 0 ? 0 : to.GetTexture();
	glDisable(GL_SCISSOR_TEST);
	glDepthMask(GL_TRUE);
	glStencilMask(0xFFFFFFFF);
	const auto width = static_cast<GLint>(fromDesc.width);
	const auto height = static_cast<GLint>(fromDesc.height);
	// OpenGL accepts depth and stencil blits with GL_NEAREST only, and the stencil bit is added
	// just for the format that has it.
	glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT | (stencil ? GL_STENCIL_BUFFER_BIT : 0), GL_NEAREST);
	// Leaves the read framebuffer without depth again, as the colour copies that share it expect
	// to attach nothing but a colour texture.
	glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
	return RESULT_OK;
}

RenderResult CGlRenderDevice::GetRenderTargetData(CSurface* renderTarget, CSurface* destination)
{
	// Reading the back buffer has to see what was drawn into the samples.
	ResolveSamples();
	const CGlSurface* from = GlSurface(renderTarget);
	// The destination must be a surface that holds its bytes in memory, since glReadPixels writes
	// straight into them.
	auto* to = dynamic_cast<CMemorySurface*>(destination);
	if (from == nullptr || to == nullptr || from->GetTexture() == 0 || !to->HasBytes())
		return RESULT_INVALID_CALL;
	const SSurfaceDesc fromDesc = from->GetDesc();
	const SSurfaceDesc toDesc = to->GetDesc();
	SGlFormat format;
	// Sizes and formats must be equal, as the pixels are read unscaled and in the destination's
	// own layout.
	if (fromDesc.width != toDesc.width || fromDesc.height != toDesc.height || fromDesc.format != toDesc.format
		|| !GetGlFormat(toDesc.format, format) || format.compressed)
		return RESULT_INVALID_CALL;
	glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ReadFramebuffer);
	glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from->GetTexture(), from->GetLevel());
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	// OpenGL wants the row length in pixels, so the pitch is divided by the bytes of a pixel: a
	// pitch of 1024 with 4-byte pixels gives 256. The alignment of 1 above keeps OpenGL from
	// adding padding of its own.
	glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(to->GetPitch() / static_cast<uint32_t>(GetFormatBytes(toDesc.format))));
	// Both keep their top row first: OpenGL's row 0 is the top row.
	glReadPixels(0, 0, static_cast<GLsizei>(toDesc.width), static_cast<GLsizei>(toDesc.height), format.format, format.type, to->GetBytes());
	// Back to 0, meaning rows as wide as the area read, so that later reads do not inherit this
	// pitch.
	glPixelStorei(GL_PACK_ROW_LENGTH, 0);
	return RESULT_OK;
}
