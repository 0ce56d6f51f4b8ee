// The render device the engine draws through: frames, states, resources, draws, render targets and read-back.
//
// The device keeps every state it is given, so that a Get answers what the last Set stored, and holds
// a reference to every resource bound to it. Its states start as a fresh device's: lighting on, culling
// of counter-clockwise triangles, depth test on with a depth buffer, stage 0 modulating its texture with
// the vertex colour, point sampling, identity transforms and the viewport on the whole back buffer. A
// stage without texture reads white. A call on a null resource is skipped: binding null unbinds, and a
// draw without a vertex buffer on stream 0 draws nothing.
#pragma once

#include <memory>
#include <string>

#include "graphics/RenderTypes.h"

class CBaseTexture;
class CCubeTexture;
class CIndexBuffer;
class CShaderProgram;
class CSurface;
class CTexture;
class CVertexBuffer;
class CVertexDeclaration;
class CVolumeTexture;
struct SMatrix;

class CRenderDevice
{
public:
	virtual ~CRenderDevice();
	CRenderDevice(const CRenderDevice&) = delete;
	CRenderDevice& operator=(const CRenderDevice&) = delete;

	// RESULT_OK while the device draws; RESULT_DEVICE_LOST while it cannot, RESULT_DEVICE_NOT_RESET
	// once it can be reset.
	virtual RenderResult TestCooperativeLevel() = 0;
	// Takes the new presentation parameters (back buffer size, window or full screen) and puts the
	// states back to a fresh device's.
	virtual RenderResult Reset(const SPresentParameters& parameters) = 0;
	// Shows the back buffer.
	virtual RenderResult Present() = 0;
	// A scene cannot begin inside another, nor end outside one (RESULT_INVALID_CALL).
	virtual RenderResult BeginScene();
	virtual RenderResult EndScene();
	// Clears the viewport, or the rectangles of it, of the render target and the depth buffer; the
	// colour is 32-bit ARGB. A scissor test that is on limits it too.
	virtual RenderResult Clear(uint32_t rectCount, const SRect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil) = 0;
	virtual void SetGammaRamp(const SGammaRamp& ramp) = 0;
	virtual SDeviceCaps GetDeviceCaps() const = 0;
	// The memory the device's resources take, by kind; RESULT_NOT_AVAILABLE where the driver does not tell.
	virtual RenderResult QueryResourceStatistics(SResourceStatistics& statistics);
	const SPresentParameters& GetPresentParameters() const;

	virtual RenderResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, EPool pool, CVertexBuffer** buffer) = 0;
	virtual RenderResult CreateIndexBuffer(uint32_t length, uint32_t usage, EFormat format, EPool pool, CIndexBuffer** buffer) = 0;
	virtual RenderResult CreateVertexDeclaration(const SVertexElement* elements, uint32_t count, CVertexDeclaration** declaration);
	// A texture of that many levels, 0 for the whole chain down to 1 x 1.
	virtual RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, EFormat format, EPool pool, CTexture** texture) = 0;
	// Six faces of edge x edge pixels.
	virtual RenderResult CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, EFormat format, EPool pool, CCubeTexture** texture) = 0;
	virtual RenderResult CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage, EFormat format,
		EPool pool, CVolumeTexture** texture) = 0;
	virtual RenderResult CreateRenderTarget(uint32_t width, uint32_t height, EFormat format, CSurface** surface) = 0;
	virtual RenderResult CreateDepthStencilSurface(uint32_t width, uint32_t height, EFormat format, CSurface** surface) = 0;
	// A surface to lock, in system memory: the target of GetRenderTargetData.
	virtual RenderResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, EFormat format, EPool pool, CSurface** surface) = 0;
	// Compiles and links the program (see ShaderProgram.h); errors, when given, receives the compiler's text.
	virtual RenderResult CreateShaderProgram(const std::string& vertexSource, const std::string& pixelSource, CShaderProgram** program, std::string* errors) = 0;

	virtual RenderResult SetViewport(const SViewportRect& viewport);
	const SViewportRect& GetViewport() const;
	virtual RenderResult SetScissorRect(const SRect& rect);
	const SRect& GetScissorRect() const;
	virtual RenderResult SetTransform(ETransform transform, const SMatrix& matrix);
	const SMatrix& GetTransform(ETransform transform) const;
	virtual RenderResult SetRenderState(ERenderState state, uint32_t value);
	uint32_t GetRenderState(ERenderState state) const;
	virtual RenderResult SetTextureStageState(uint32_t stage, ETextureStageState state, uint32_t value);
	uint32_t GetTextureStageState(uint32_t stage, ETextureStageState state) const;
	virtual RenderResult SetSamplerState(uint32_t sampler, ESamplerState state, uint32_t value);
	uint32_t GetSamplerState(uint32_t sampler, ESamplerState state) const;
	virtual RenderResult SetMaterial(const SMaterial& material);
	const SMaterial& GetMaterial() const;
	virtual RenderResult SetLight(uint32_t index, const SLight& light);
	RenderResult GetLight(uint32_t index, SLight& light) const;
	virtual RenderResult LightEnable(uint32_t index, bool enable);
	bool IsLightEnabled(uint32_t index) const;

	// The vertex format of the next draws; replaces a declaration.
	virtual RenderResult SetFVF(uint32_t fvf);
	uint32_t GetFVF() const;
	// The declaration of the next draws; replaces the vertex format.
	virtual RenderResult SetVertexDeclaration(CVertexDeclaration* declaration);
	CVertexDeclaration* GetVertexDeclaration() const;
	virtual RenderResult SetStreamSource(uint32_t stream, CVertexBuffer* buffer, uint32_t offset, uint32_t stride);
	CVertexBuffer* GetStreamSource(uint32_t stream) const;
	uint32_t GetStreamOffset(uint32_t stream) const;
	uint32_t GetStreamStride(uint32_t stream) const;
	// 1, or STREAM_INDEXEDDATA | instances on stream 0 with STREAM_INSTANCEDATA | 1 on the streams
	// that step once per instance.
	virtual RenderResult SetStreamSourceFreq(uint32_t stream, uint32_t setting);
	uint32_t GetStreamSourceFreq(uint32_t stream) const;
	virtual RenderResult SetIndices(CIndexBuffer* indices);
	CIndexBuffer* GetIndices() const;
	virtual RenderResult SetTexture(uint32_t stage, CBaseTexture* texture);
	CBaseTexture* GetTexture(uint32_t stage) const;
	// The program the next draws run instead of the texture stages; null for the stages.
	virtual RenderResult SetShaderProgram(CShaderProgram* program);
	CShaderProgram* GetShaderProgram() const;

	// As the Set calls, but only when the device holds another value: what is already set or bound is not set again.
	void ChangeRenderState(ERenderState state, uint32_t value);
	void ChangeTextureStageState(uint32_t stage, ETextureStageState state, uint32_t value);
	void ChangeSamplerState(uint32_t sampler, ESamplerState state, uint32_t value);
	void ChangeTexture(uint32_t stage, CBaseTexture* texture);
	void ChangeShaderProgram(CShaderProgram* program);

	// Render target 0 only; the viewport and the scissor rectangle become the whole target.
	virtual RenderResult SetRenderTarget(uint32_t index, CSurface* surface);
	// The current target, with a reference the caller releases.
	virtual RenderResult GetRenderTarget(uint32_t index, CSurface** surface);
	// Null draws without depth buffer.
	virtual RenderResult SetDepthStencilSurface(CSurface* surface);
	virtual RenderResult GetDepthStencilSurface(CSurface** surface);
	// The back buffer, with a reference the caller releases.
	virtual RenderResult GetBackBuffer(CSurface** surface);

	virtual RenderResult DrawPrimitive(EPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
	virtual RenderResult DrawIndexedPrimitive(EPrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
		uint32_t startIndex, uint32_t primitiveCount) = 0;
	// Draws from the caller's memory; stream 0 is unbound afterwards (and the indices by the indexed form).
	virtual RenderResult DrawPrimitiveUP(EPrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) = 0;
	virtual RenderResult DrawIndexedPrimitiveUP(EPrimitiveType type, uint32_t minIndex, uint32_t vertexCount, uint32_t primitiveCount,
		const void* indices, EFormat indexFormat, const void* vertices, uint32_t stride) = 0;

	// Copies a rectangle of one render target (or a whole one when the rectangle is null) into
	// another, scaled with the filter.
	virtual RenderResult StretchRect(CSurface* source, const SRect* sourceRect, CSurface* destination, const SRect* destinationRect,
		ETextureFilter filter) = 0;
	// Reads a render target into a system-memory surface of its size and format, rows top first.
	virtual RenderResult GetRenderTargetData(CSurface* renderTarget, CSurface* destination) = 0;

protected:
	// Fresh states for the parameters; the derived device sets the back buffer and its depth buffer
	// as the targets (SetDefaultTargets) once it has made them.
	explicit CRenderDevice(const SPresentParameters& parameters);

	// Puts every state back to a fresh device's, with the viewport on the back buffer size of the
	// parameters, and unbinds every resource. The parameters are a copy: they may be the device's own, which the reset replaces.
	void ResetStates(SPresentParameters parameters);
	// The surfaces GetBackBuffer and the initial targets name; null when the device has none.
	void SetDefaultTargets(CSurface* backBuffer, CSurface* depthStencil);
	// The targets the next draws go to, without a reference.
	CSurface* GetCurrentRenderTarget() const;
	CSurface* GetCurrentDepthStencil() const;
private:
	struct SState;
	std::unique_ptr<SState> m_State;
	bool m_InScene = false;
};
