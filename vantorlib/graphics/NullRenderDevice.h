// The render device that draws nothing, so that the engine runs without a screen.
//
// It keeps its states and resources in memory, where tests can look at what it was given.
#pragma once

#include <memory>

#include "graphics/CallLog.h"
#include "graphics/RenderDevice.h"

class CNullRenderDevice : public CRenderDevice
{
public:
	// The resources it makes write their locks into the log, when there is one.
	explicit CNullRenderDevice(const SPresentParameters& parameters, std::shared_ptr<CCallLog> log = nullptr);
	~CNullRenderDevice() override;

	RenderResult TestCooperativeLevel() override { return RESULT_OK; }
	RenderResult Reset(const SPresentParameters& parameters) override;
	RenderResult Present() override { return RESULT_OK; }
	RenderResult Clear(uint32_t rectCount, const SRect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil) override;
	void SetGammaRamp(const SGammaRamp&) override {}
	SDeviceCaps GetDeviceCaps() const override;

	RenderResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, EPool pool, CVertexBuffer** buffer) override;
	RenderResult CreateIndexBuffer(uint32_t length, uint32_t usage, EFormat format, EPool pool, CIndexBuffer** buffer) override;
	RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, EFormat format, EPool pool,
		CTexture** texture) override;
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

	// What a device of the engine offers at least: shader model 3, eight stages and lights, four streams.
	static SDeviceCaps GetStandardCaps();

protected:
	const std::shared_ptr<CCallLog>& GetLog() const { return m_Log; }

private:
	// A back buffer and, when the parameters ask for one, a depth buffer of their size.
	void MakeDefaultTargets(const SPresentParameters& parameters);

	std::shared_ptr<CCallLog> m_Log;
};
