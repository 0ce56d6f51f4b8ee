// The render device the graphics engine's tests run against: it logs every call and fails when told to.
//
// It draws nothing, and fails a call, or loses the device, when a test scripts it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "graphics/NullRenderDevice.h"

class CRecordingRenderDevice : public CNullRenderDevice
{
public:
	// The calls go into the log, a new one when none is given.
	explicit CRecordingRenderDevice(const SPresentParameters& parameters, std::shared_ptr<CCallLog> log = nullptr);

	CCallLog& GetCalls() const { return *GetLog(); }
	// The next call of that name (as the log names it) answers the result and does nothing else.
	void FailNext(const std::string& call, RenderResult result);
	// What TestCooperativeLevel answers from now on: RESULT_DEVICE_LOST makes Present and Reset fail
	// with it too; RESULT_DEVICE_NOT_RESET lets Reset succeed, after which the device is OK again.
	void SetCooperativeLevel(RenderResult level) { m_CooperativeLevel = level; }
	// What QueryResourceStatistics answers from now on; until then it is not available.
	void SetResourceStatistics(const SResourceStatistics& statistics)
	{
		m_Statistics = statistics;
		m_HasStatistics = true;
	}

	RenderResult TestCooperativeLevel() override;
	RenderResult Reset(const SPresentParameters& parameters) override;
	RenderResult Present() override;
	RenderResult BeginScene() override;
	RenderResult EndScene() override;
	RenderResult Clear(uint32_t rectCount, const SRect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
	void SetGammaRamp(const SGammaRamp& ramp) override;
	RenderResult QueryResourceStatistics(SResourceStatistics& statistics) override;

	RenderResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, EPool pool, CVertexBuffer** buffer) override;
	RenderResult CreateIndexBuffer(uint32_t length, uint32_t usage, EFormat format, EPool pool, CIndexBuffer** buffer) override;
	RenderResult CreateVertexDeclaration(const SVertexElement* elements, uint32_t count, CVertexDeclaration** declaration) override;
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

	RenderResult SetViewport(const SViewportRect& viewport) override;
	RenderResult SetScissorRect(const SRect& rect) override;
	RenderResult SetTransform(ETransform transform, const SMatrix& matrix) override;
	RenderResult SetRenderState(ERenderState state, uint32_t value) override;
	RenderResult SetTextureStageState(uint32_t stage, ETextureStageState state, uint32_t value) override;
	RenderResult SetSamplerState(uint32_t sampler, ESamplerState state, uint32_t value) override;
	RenderResult SetMaterial(const SMaterial& material) override;
	RenderResult SetLight(uint32_t index, const SLight& light) override;
	RenderResult LightEnable(uint32_t index, bool enable) override;
	RenderResult SetFVF(uint32_t fvf) override;
	RenderResult SetVertexDeclaration(CVertexDeclaration* declaration) override;
	RenderResult SetStreamSource(uint32_t stream, CVertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
	RenderResult SetStreamSourceFreq(uint32_t stream, uint32_t setting) override;
	RenderResult SetIndices(CIndexBuffer* indices) override;
	RenderResult SetTexture(uint32_t stage, CBaseTexture* texture) override;
	RenderResult SetShaderProgram(CShaderProgram* program) override;
	RenderResult SetRenderTarget(uint32_t index, CSurface* surface) override;
	RenderResult GetRenderTarget(uint32_t index, CSurface** surface) override;
	RenderResult SetDepthStencilSurface(CSurface* surface) override;
	RenderResult GetDepthStencilSurface(CSurface** surface) override;
	RenderResult GetBackBuffer(CSurface** surface) override;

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
	// Logs the line and answers the failure scripted for the call's name, or RESULT_OK.
	RenderResult Record(const std::string& call, const std::string& arguments);

	std::map<std::string, std::deque<RenderResult>> m_Failures;
	RenderResult m_CooperativeLevel = RESULT_OK;
	SResourceStatistics m_Statistics;
	bool m_HasStatistics = false;
};
