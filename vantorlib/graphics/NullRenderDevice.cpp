/*
 * Stands in for a graphics device without drawing: calls check their arguments and report success
 * or an invalid call, and no pixel is changed. Resources are memory objects that share the
 * device's call log, apart from shader programs, which take none. Bindings and states live in
 * CRenderDevice, whose current depth surface decides whether a clear is valid. The constructor and
 * Reset both build the default targets through MakeDefaultTargets.
 */
#include "graphics/NullRenderDevice.h"

#include "graphics/MemoryBuffer.h"
#include "graphics/MemoryCubeTexture.h"
#include "graphics/MemorySurface.h"
#include "graphics/MemoryTexture.h"
#include "graphics/MemoryVolumeTexture.h"
#include "graphics/NullShaderProgram.h"
#include "graphics/ResourceRef.h"

namespace
{
	bool IsSize(uint32_t width, uint32_t height)
	{
		return width > 0 && height > 0;
	}

	// Whether a draw of that many primitives has what it needs.
	bool CanDraw(EPrimitiveType type, uint32_t primitiveCount)
	{
		// A draw is refused when its type and count work out to no vertices. Bound buffers and
		// their sizes play no part.
		return GetPrimitiveVertexCount(type, static_cast<int>(primitiveCount)) > 0;
	}
}

CNullRenderDevice::CNullRenderDevice(const SPresentParameters& parameters, std::shared_ptr<CCallLog> log)
	: CRenderDevice(parameters)
	, m_Log(std::move(log))
{
	// Runs in the body because the surfaces take m_Log, which must be set by then.
	MakeDefaultTargets(parameters);
}

CNullRenderDevice::~CNullRenderDevice() = default;

void CNullRenderDevice::MakeDefaultTargets(const SPresentParameters& parameters)
{
	CResourceRef<CSurface> backBuffer(new CMemorySurface(nullptr,
		SSurfaceDesc{parameters.backBufferFormat, USAGE_RENDERTARGET, POOL_DEFAULT, parameters.backBufferWidth, parameters.backBufferHeight}, m_Log));
	// Stays empty without autoDepthStencil, so a null depth target is set and clearing depth or
	// stencil fails until a depth surface is bound.
	CResourceRef<CSurface> depthStencil;
	if (parameters.autoDepthStencil)
		*depthStencil.Receive() = new CMemorySurface(nullptr,
			SSurfaceDesc{parameters.autoDepthStencilFormat, USAGE_DEPTHSTENCIL, POOL_DEFAULT, parameters.backBufferWidth, parameters.backBufferHeight},
			m_Log);
	// Both local references end with this function, so the surfaces live on only through the
	// references the base class holds.
	SetDefaultTargets(backBuffer.Get(), depthStencil.Get());
}

RenderResult CNullRenderDevice::Reset(const SPresentParameters& parameters)
{
	ResetStates(parameters);
	// Both targets are made anew from the new parameters: going from 800x600 to 1024x768 resizes
	// the back buffer and the depth surface together.
	MakeDefaultTargets(parameters);
	return RESULT_OK;
}

RenderResult CNullRenderDevice::Clear(uint32_t rectCount, const SRect* rects, uint32_t flags, uint32_t, float, uint32_t)
{
	// A count of 0 with null rectangles is valid. Depth and stencil flags need a depth surface,
	// while a clear of colour alone passes without one.
	if ((rectCount > 0 && rects == nullptr) || ((flags & (CLEAR_ZBUFFER | CLEAR_STENCIL)) != 0 && GetCurrentDepthStencil() == nullptr))
		return RESULT_INVALID_CALL;
	return RESULT_OK;
}

// Fixed values, the same on every machine and available without a device. The stage, light and
// stream limits reuse the engine's own constants, so they follow when those change.
SDeviceCaps CNullRenderDevice::GetStandardCaps()
{
	SDeviceCaps caps;
	caps.devCaps = DEVCAPS_HWTRANSFORMANDLIGHT;
	caps.maxTextureWidth = 8192;
	caps.maxTextureHeight = 8192;
	caps.maxVolumeExtent = 2048;
	caps.maxAnisotropy = 16;
	caps.maxTextureBlendStages = MAX_TEXTURE_STAGES;
	caps.maxSimultaneousTextures = MAX_TEXTURE_STAGES;
	caps.maxActiveLights = MAX_LIGHTS;
	caps.maxVertexBlendMatrices = 4;
	caps.maxStreams = MAX_STREAMS;
	caps.vertexShaderVersion = VertexShaderVersion(3, 0);
	caps.pixelShaderVersion = PixelShaderVersion(3, 0);
	return caps;
}

SDeviceCaps CNullRenderDevice::GetDeviceCaps() const
{
	return GetStandardCaps();
}

RenderResult CNullRenderDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, EPool pool, CVertexBuffer** buffer)
{
	// As in the other create calls, a refused request leaves the caller's pointer unwritten, so
	// the result must be checked before using it.
	if (buffer == nullptr || length == 0)
		return RESULT_INVALID_CALL;
	*buffer = new CMemoryVertexBuffer(SBufferDesc{length, usage, pool, fvf}, "VertexBuffer", m_Log);
	return RESULT_OK;
}

RenderResult CNullRenderDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, EFormat format, EPool pool, CIndexBuffer** buffer)
{
	if (buffer == nullptr || length == 0 || !IsIndexFormat(format))
		return RESULT_INVALID_CALL;
	*buffer = new CMemoryIndexBuffer(SBufferDesc{length, usage, pool, format}, "IndexBuffer", m_Log);
	return RESULT_OK;
}

RenderResult CNullRenderDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, EFormat format,
	EPool pool, CTexture** texture)
{
	// A format with no byte size is refused. Depth formats are accepted here, unlike for cube and
	// volume textures, and the level count is passed on unchecked.
	if (texture == nullptr || !IsSize(width, height) || GetFormatBytes(format) == 0)
		return RESULT_INVALID_CALL;
	*texture = new CMemoryTexture(SSurfaceDesc{format, usage, pool, width, height}, levels, m_Log);
	return RESULT_OK;
}

RenderResult CNullRenderDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, EFormat format, EPool pool,
	CCubeTexture** texture)
{
	if (texture == nullptr || !IsSize(edge, edge) || GetFormatBytes(format) == 0 || IsDepthFormat(format))
		return RESULT_INVALID_CALL;
	*texture = new CMemoryCubeTexture(SSurfaceDesc{format, usage, pool, edge, edge}, levels, m_Log);
	return RESULT_OK;
}

RenderResult CNullRenderDevice::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
	EFormat format, EPool pool, CVolumeTexture** texture)
{
	// All three extents must be above zero, and a volume can be neither a depth texture nor a
	// render target.
	if (texture == nullptr || !IsSize(width, height) || depth == 0 || GetFormatBytes(format) == 0 || IsDepthFormat(format)
		|| (usage & USAGE_RENDERTARGET) != 0)
		return RESULT_INVALID_CALL;
	*texture = new CMemoryVolumeTexture(SVolumeDesc{format, usage, pool, width, height, depth}, levels, m_Log);
	return RESULT_OK;
}

RenderResult CNullRenderDevice::CreateRenderTarget(uint32_t width, uint32_t height, EFormat format, CSurface** surface)
{
	if (surface == nullptr || !IsSize(width, height) || GetFormatBytes(format) == 0)
		return RESULT_INVALID_CALL;
	*surface = new CMemorySurface(nullptr, SSurfaceDesc{format, USAGE_RENDERTARGET, POOL_DEFAULT, width, height}, m_Log);
	return RESULT_OK;
}

RenderResult CNullRenderDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, EFormat format, CSurface** surface)
{
	// Accepts depth formats alone, the reverse of the check for plain offscreen surfaces.
	if (surface == nullptr || !IsSize(width, height) || !IsDepthFormat(format))
		return RESULT_INVALID_CALL;
	*surface = new CMemorySurface(nullptr, SSurfaceDesc{format, USAGE_DEPTHSTENCIL, POOL_DEFAULT, width, height}, m_Log);
	return RESULT_OK;
}

RenderResult CNullRenderDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, EFormat format, EPool pool, CSurface** surface)
{
	if (surface == nullptr || !IsSize(width, height) || GetFormatBytes(format) == 0 || IsDepthFormat(format))
		return RESULT_INVALID_CALL;
	*surface = new CMemorySurface(nullptr, SSurfaceDesc{format, 0, pool, width, height}, m_Log);
	return RESULT_OK;
}

RenderResult CNullRenderDevice::CreateShaderProgram(const std::string&, const std::string&, CShaderProgram** program, std::string*)
{
	// The sources are neither read nor compiled, so faulty shader text succeeds too and the error
	// string is never written.
	if (program == nullptr)
		return RESULT_INVALID_CALL;
	*program = new CNullShaderProgram();
	return RESULT_OK;
}

RenderResult CNullRenderDevice::DrawPrimitive(EPrimitiveType type, uint32_t, uint32_t primitiveCount)
{
	return CanDraw(type, primitiveCount) ? RESULT_OK : RESULT_INVALID_CALL;
}

RenderResult CNullRenderDevice::DrawIndexedPrimitive(EPrimitiveType type, int32_t, uint32_t, uint32_t, uint32_t, uint32_t primitiveCount)
{
	return CanDraw(type, primitiveCount) ? RESULT_OK : RESULT_INVALID_CALL;
}

RenderResult CNullRenderDevice::DrawPrimitiveUP(EPrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t)
{
	// Stream 0 is unbound even when the draw is then refused, so a caller must bind its vertex
	// buffer again before the next buffered draw. Naming the base class bypasses any override and
	// changes the stored binding directly.
	CRenderDevice::SetStreamSource(0, nullptr, 0, 0);
	return (vertices != nullptr && CanDraw(type, primitiveCount)) ? RESULT_OK : RESULT_INVALID_CALL;
}

RenderResult CNullRenderDevice::DrawIndexedPrimitiveUP(EPrimitiveType type, uint32_t, uint32_t, uint32_t primitiveCount,
	const void* indices, EFormat, const void* vertices, uint32_t)
{
	// Drawing from caller memory with indices drops the index buffer as well as stream 0, so both
	// need binding again.
	CRenderDevice::SetStreamSource(0, nullptr, 0, 0);
	CRenderDevice::SetIndices(nullptr);
	return (indices != nullptr && vertices != nullptr && CanDraw(type, primitiveCount)) ? RESULT_OK : RESULT_INVALID_CALL;
}

RenderResult CNullRenderDevice::StretchRect(CSurface* source, const SRect*, CSurface* destination, const SRect*, ETextureFilter)
{
	// Only the two surfaces are checked: rectangles, filter, sizes and formats are ignored, and
	// the destination keeps its content.
	return (source != nullptr && destination != nullptr) ? RESULT_OK : RESULT_INVALID_CALL;
}

RenderResult CNullRenderDevice::GetRenderTargetData(CSurface* renderTarget, CSurface* destination)
{
	// Success does not mean data arrived: the destination still holds what it held before the
	// call.
	return (renderTarget != nullptr && destination != nullptr) ? RESULT_OK : RESULT_INVALID_CALL;
}
