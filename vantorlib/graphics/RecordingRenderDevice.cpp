/*
 * Writes the render calls made on it into the call log, then either answers a scripted failure or
 * hands the call to the null device it derives from. Record is the gate for both: the name it logs
 * is also the key under which FailNext queues results. A failed call stops there without reaching
 * the base class, and calls with an output pointer clear it through Refused. TestCooperativeLevel,
 * Reset and Present also share m_CooperativeLevel, which stands for a lost device.
 * TestCooperativeLevel, Present, SetGammaRamp and QueryResourceStatistics are answered here
 * without the base class.
 */
#include "graphics/RecordingRenderDevice.h"

#include <sstream>

#include "graphics/RenderNames.h"

namespace
{
	// The arguments separated by single blanks.
	template <class... T>
	std::string Args(const T&... values)
	{
		std::ostringstream out;
		// The separator is empty for the first value and a blank from then on, so Args(4, 0, 7)
		// gives "4 0 7" with no blank at either end.
		const char* separator = "";
		((out << separator << values, separator = " "), ...);
		return out.str();
	}

	// Logs whether a resource was given rather than its address, which would differ from run to
	// run and make log lines impossible to compare.
	const char* Bound(const void* resource)
	{
		return resource != nullptr ? "set" : "null";
	}

	// The digits are upper case and not padded, while the prefix is plain text and stays lower
	// case: 255 gives "0xFF" and 0 gives "0x0".
	std::string Hex(uint32_t value)
	{
		std::ostringstream out;
		out << "0x" << std::hex << std::uppercase << value;
		return out.str();
	}

	// Leaves the slot a failed creation would have filled empty.
	template <class T>
	RenderResult Refused(T** resource, RenderResult result)
	{
		// The caller may have passed no slot at all. Handing the result back lets a refusal stand
		// in a single return expression.
		if (resource != nullptr)
			*resource = nullptr;
		return result;
	}
}

// A log passed in is shared with its other holders, so a render system and its devices can write
// into one sequence. The base class keeps it, and it is reached through GetLog.
CRecordingRenderDevice::CRecordingRenderDevice(const SPresentParameters& parameters, std::shared_ptr<CCallLog> log)
	: CNullRenderDevice(parameters, log ? std::move(log) : std::make_shared<CCallLog>())
{
}

// Results queue up per name and are used in the order given, one per call. A queued RESULT_OK lets
// one call through, so RESULT_OK followed by a failure makes the second call fail.
void CRecordingRenderDevice::FailNext(const std::string& call, RenderResult result)
{
	m_Failures[call].push_back(result);
}

// Callers must pass the name exactly as tests script it, since the lookup goes by the name alone
// and ignores the arguments.
RenderResult CRecordingRenderDevice::Record(const std::string& call, const std::string& arguments)
{
	// Logging comes before the failure lookup, so a call that is made to fail still shows in the
	// log. Without arguments the line is the bare name, with no trailing blank.
	GetLog()->Add(arguments.empty() ? call : call + " " + arguments);
	auto failure = m_Failures.find(call);
	// A queue that has run empty stays in the map, so finding the name is not enough to know that
	// a result is waiting.
	if (failure == m_Failures.end() || failure->second.empty())
		return RESULT_OK;
	const RenderResult result = failure->second.front();
	failure->second.pop_front();
	return result;
}

// A scripted failure wins over the stored level for this one call and does not change it; the next
// call answers the level again.
RenderResult CRecordingRenderDevice::TestCooperativeLevel()
{
	const RenderResult scripted = Record("TestCooperativeLevel", "");
	return Failed(scripted) ? scripted : m_CooperativeLevel;
}

// With the level at RESULT_DEVICE_LOST this fails however often it is tried. Once the level is set
// to RESULT_DEVICE_NOT_RESET, the next unscripted call gets through and puts it back to RESULT_OK.
RenderResult CRecordingRenderDevice::Reset(const SPresentParameters& parameters)
{
	RenderResult result = Record("Reset", Args(parameters.backBufferWidth, parameters.backBufferHeight, parameters.windowed ? "windowed" : "fullscreen"));
	// A scripted failure keeps its own code; the lost device only overrides a call that would
	// otherwise have gone on.
	if (!Failed(result) && m_CooperativeLevel == RESULT_DEVICE_LOST)
		result = RESULT_DEVICE_LOST;
	if (Failed(result))
		return result;
	// Reached only past both failures, so a refused reset leaves the level as it was.
	m_CooperativeLevel = RESULT_OK;
	return CNullRenderDevice::Reset(parameters);
}

// Any level other than RESULT_OK is reported as RESULT_DEVICE_LOST, so a device waiting for its
// reset also answers lost here, while TestCooperativeLevel tells the two states apart.
RenderResult CRecordingRenderDevice::Present()
{
	const RenderResult result = Record("Present", "");
	if (Failed(result))
		return result;
	return m_CooperativeLevel == RESULT_OK ? RESULT_OK : RESULT_DEVICE_LOST;
}

RenderResult CRecordingRenderDevice::BeginScene()
{
	const RenderResult result = Record("BeginScene", "");
	// The call names the base class to bypass virtual dispatch; a plain BeginScene() would enter
	// this override again without end. The other overrides that forward do the same.
	return Failed(result) ? result : CNullRenderDevice::BeginScene();
}

RenderResult CRecordingRenderDevice::EndScene()
{
	const RenderResult result = Record("EndScene", "");
	return Failed(result) ? result : CNullRenderDevice::EndScene();
}

RenderResult CRecordingRenderDevice::Clear(uint32_t rectCount, const SRect* rects, uint32_t flags, uint32_t color, float z, uint32_t stencil)
{
	// The rectangles are passed on but only their count is logged. A clear with no rectangles,
	// flags 3, opaque black, depth 1 and stencil 0 reads "Clear 0 3 0xFF000000 1 0".
	const RenderResult result = Record("Clear", Args(rectCount, flags, Hex(color), z, stencil));
	return Failed(result) ? result : CNullRenderDevice::Clear(rectCount, rects, flags, color, z, stencil);
}

// Only the last entry of each channel is logged, enough to tell ramps of different brightness
// apart without writing out the whole table. There is no result to return, so a failure scripted
// for this name is used up without effect.
void CRecordingRenderDevice::SetGammaRamp(const SGammaRamp& ramp)
{
	Record("SetGammaRamp", Args(ramp.red[255], ramp.green[255], ramp.blue[255]));
}

// A scripted failure comes first, then RESULT_NOT_AVAILABLE until SetResourceStatistics has been
// called. In both cases the caller's structure is left untouched.
RenderResult CRecordingRenderDevice::QueryResourceStatistics(SResourceStatistics& statistics)
{
	const RenderResult result = Record("QueryResourceStatistics", "");
	if (Failed(result) || !m_HasStatistics)
		return Failed(result) ? result : RESULT_NOT_AVAILABLE;
	statistics = m_Statistics;
	return RESULT_OK;
}

// The pattern of the creation calls: a scripted failure sets the caller's pointer to null, so no
// stale value can pass for a new resource, and otherwise the base class receives the same
// arguments.
RenderResult CRecordingRenderDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, EPool pool, CVertexBuffer** buffer)
{
	const RenderResult result = Record("CreateVertexBuffer", Args(length, usage, Hex(fvf), pool));
	return Failed(result) ? Refused(buffer, result) : CNullRenderDevice::CreateVertexBuffer(length, usage, fvf, pool, buffer);
}

RenderResult CRecordingRenderDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, EFormat format, EPool pool, CIndexBuffer** buffer)
{
	const RenderResult result = Record("CreateIndexBuffer", Args(length, usage, format, pool));
	return Failed(result) ? Refused(buffer, result) : CNullRenderDevice::CreateIndexBuffer(length, usage, format, pool, buffer);
}

RenderResult CRecordingRenderDevice::CreateVertexDeclaration(const SVertexElement* elements, uint32_t count, CVertexDeclaration** declaration)
{
	// The elements themselves are not logged, so two declarations with the same number of elements
	// give the same line.
	const RenderResult result = Record("CreateVertexDeclaration", Args(count));
	return Failed(result) ? Refused(declaration, result) : CNullRenderDevice::CreateVertexDeclaration(elements, count, declaration);
}

RenderResult CRecordingRenderDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, EFormat format,
	EPool pool, CTexture** texture)
{
	const RenderResult result = Record("CreateTexture", Args(width, height, levels, usage, format, pool));
	return Failed(result) ? Refused(texture, result) : CNullRenderDevice::CreateTexture(width, height, levels, usage, format, pool, texture);
}

RenderResult CRecordingRenderDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, EFormat format, EPool pool,
	CCubeTexture** texture)
{
	const RenderResult result = Record("CreateCubeTexture", Args(edge, levels, usage, format, pool));
	return Failed(result) ? Refused(texture, result) : CNullRenderDevice::CreateCubeTexture(edge, levels, usage, format, pool, texture);
}

RenderResult CRecordingRenderDevice::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
	EFormat format, EPool pool, CVolumeTexture** texture)
{
	const RenderResult result = Record("CreateVolumeTexture", Args(width, height, depth, levels, usage, format, pool));
	return Failed(result) ? Refused(texture, result)
						  : CNullRenderDevice::CreateVolumeTexture(width, height, depth, levels, usage, format, pool, texture);
}

RenderResult CRecordingRenderDevice::CreateRenderTarget(uint32_t width, uint32_t height, EFormat format, CSurface** surface)
{
	const RenderResult result = Record("CreateRenderTarget", Args(width, height, format));
	return Failed(result) ? Refused(surface, result) : CNullRenderDevice::CreateRenderTarget(width, height, format, surface);
}

RenderResult CRecordingRenderDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, EFormat format, CSurface** surface)
{
	const RenderResult result = Record("CreateDepthStencilSurface", Args(width, height, format));
	return Failed(result) ? Refused(surface, result) : CNullRenderDevice::CreateDepthStencilSurface(width, height, format, surface);
}

RenderResult CRecordingRenderDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, EFormat format, EPool pool, CSurface** surface)
{
	const RenderResult result = Record("CreateOffscreenPlainSurface", Args(width, height, format, pool));
	return Failed(result) ? Refused(surface, result) : CNullRenderDevice::CreateOffscreenPlainSurface(width, height, format, pool, surface);
}

RenderResult CRecordingRenderDevice::CreateShaderProgram(const std::string& vertexSource, const std::string& pixelSource,
	CShaderProgram** program, std::string* errors)
{
	// The sources are left out of the log. A scripted failure does not write to errors, so a
	// caller that prints it sees whatever it held before.
	const RenderResult result = Record("CreateShaderProgram", "");
	return Failed(result) ? Refused(program, result) : CNullRenderDevice::CreateShaderProgram(vertexSource, pixelSource, program, errors);
}

RenderResult CRecordingRenderDevice::SetViewport(const SViewportRect& viewport)
{
	// Depths go through the stream's default format, so a full-range viewport of 800 by 600 at the
	// origin reads "SetViewport 0 0 800 600 0 1".
	const RenderResult result = Record("SetViewport", Args(viewport.x, viewport.y, viewport.width, viewport.height, viewport.minZ, viewport.maxZ));
	return Failed(result) ? result : CNullRenderDevice::SetViewport(viewport);
}

RenderResult CRecordingRenderDevice::SetScissorRect(const SRect& rect)
{
	const RenderResult result = Record("SetScissorRect", Args(rect.left, rect.top, rect.right, rect.bottom));
	return Failed(result) ? result : CNullRenderDevice::SetScissorRect(rect);
}

RenderResult CRecordingRenderDevice::SetTransform(ETransform transform, const SMatrix& matrix)
{
	// Only the name of the transform is logged; a test that needs the matrix cannot get it from
	// this line.
	const RenderResult result = Record("SetTransform", GetTransformName(transform));
	return Failed(result) ? result : CNullRenderDevice::SetTransform(transform, matrix);
}

RenderResult CRecordingRenderDevice::SetRenderState(ERenderState state, uint32_t value)
{
	// The state is logged by name and the value as a plain decimal number, even where it holds a
	// colour or a set of bits.
	const RenderResult result = Record("SetRenderState", Args(GetRenderStateName(state), value));
	return Failed(result) ? result : CNullRenderDevice::SetRenderState(state, value);
}

RenderResult CRecordingRenderDevice::SetTextureStageState(uint32_t stage, ETextureStageState state, uint32_t value)
{
	const RenderResult result = Record("SetTextureStageState", Args(stage, GetTextureStageStateName(state), value));
	return Failed(result) ? result : CNullRenderDevice::SetTextureStageState(stage, state, value);
}

RenderResult CRecordingRenderDevice::SetSamplerState(uint32_t sampler, ESamplerState state, uint32_t value)
{
	const RenderResult result = Record("SetSamplerState", Args(sampler, GetSamplerStateName(state), value));
	return Failed(result) ? result : CNullRenderDevice::SetSamplerState(sampler, state, value);
}

RenderResult CRecordingRenderDevice::SetMaterial(const SMaterial& material)
{
	const RenderResult result = Record("SetMaterial", "");
	return Failed(result) ? result : CNullRenderDevice::SetMaterial(material);
}

RenderResult CRecordingRenderDevice::SetLight(uint32_t index, const SLight& light)
{
	// Of the light, only the slot and the type are logged; a changed colour or position gives the
	// same line.
	const RenderResult result = Record("SetLight", Args(index, light.type));
	return Failed(result) ? result : CNullRenderDevice::SetLight(index, light);
}

RenderResult CRecordingRenderDevice::LightEnable(uint32_t index, bool enable)
{
	const RenderResult result = Record("LightEnable", Args(index, enable ? 1 : 0));
	return Failed(result) ? result : CNullRenderDevice::LightEnable(index, enable);
}

RenderResult CRecordingRenderDevice::SetFVF(uint32_t fvf)
{
	const RenderResult result = Record("SetFVF", Hex(fvf));
	return Failed(result) ? result : CNullRenderDevice::SetFVF(fvf);
}

RenderResult CRecordingRenderDevice::SetVertexDeclaration(CVertexDeclaration* declaration)
{
	// The log tells binding from unbinding but not which declaration was bound, as with the other
	// calls that use Bound.
	const RenderResult result = Record("SetVertexDeclaration", Bound(declaration));
	return Failed(result) ? result : CNullRenderDevice::SetVertexDeclaration(declaration);
}

RenderResult CRecordingRenderDevice::SetStreamSource(uint32_t stream, CVertexBuffer* buffer, uint32_t offset, uint32_t stride)
{
	const RenderResult result = Record("SetStreamSource", Args(stream, Bound(buffer), offset, stride));
	return Failed(result) ? result : CNullRenderDevice::SetStreamSource(stream, buffer, offset, stride);
}

RenderResult CRecordingRenderDevice::SetStreamSourceFreq(uint32_t stream, uint32_t setting)
{
	// Hexadecimal keeps the separate bits of the setting readable, where a decimal number would
	// hide them.
	const RenderResult result = Record("SetStreamSourceFreq", Args(stream, Hex(setting)));
	return Failed(result) ? result : CNullRenderDevice::SetStreamSourceFreq(stream, setting);
}

RenderResult CRecordingRenderDevice::SetIndices(CIndexBuffer* indices)
{
	const RenderResult result = Record("SetIndices", Bound(indices));
	return Failed(result) ? result : CNullRenderDevice::SetIndices(indices);
}

RenderResult CRecordingRenderDevice::SetTexture(uint32_t stage, CBaseTexture* texture)
{
	const RenderResult result = Record("SetTexture", Args(stage, Bound(texture)));
	return Failed(result) ? result : CNullRenderDevice::SetTexture(stage, texture);
}

RenderResult CRecordingRenderDevice::SetShaderProgram(CShaderProgram* program)
{
	const RenderResult result = Record("SetShaderProgram", Bound(program));
	return Failed(result) ? result : CNullRenderDevice::SetShaderProgram(program);
}

RenderResult CRecordingRenderDevice::SetRenderTarget(uint32_t index, CSurface* surface)
{
	const RenderResult result = Record("SetRenderTarget", Args(index, Bound(surface)));
	return Failed(result) ? result : CNullRenderDevice::SetRenderTarget(index, surface);
}

RenderResult CRecordingRenderDevice::GetRenderTarget(uint32_t index, CSurface** surface)
{
	// Although this only reads state, it has an output pointer, so a scripted failure clears it as
	// in the creation calls.
	const RenderResult result = Record("GetRenderTarget", Args(index));
	return Failed(result) ? Refused(surface, result) : CNullRenderDevice::GetRenderTarget(index, surface);
}

RenderResult CRecordingRenderDevice::SetDepthStencilSurface(CSurface* surface)
{
	const RenderResult result = Record("SetDepthStencilSurface", Bound(surface));
	return Failed(result) ? result : CNullRenderDevice::SetDepthStencilSurface(surface);
}

RenderResult CRecordingRenderDevice::GetDepthStencilSurface(CSurface** surface)
{
	const RenderResult result = Record("GetDepthStencilSurface", "");
	return Failed(result) ? Refused(surface, result) : CNullRenderDevice::GetDepthStencilSurface(surface);
}

RenderResult CRecordingRenderDevice::GetBackBuffer(CSurface** surface)
{
	const RenderResult result = Record("GetBackBuffer", "");
	return Failed(result) ? Refused(surface, result) : CNullRenderDevice::GetBackBuffer(surface);
}

RenderResult CRecordingRenderDevice::DrawPrimitive(EPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount)
{
	const RenderResult result = Record("DrawPrimitive", Args(GetPrimitiveTypeName(type), startVertex, primitiveCount));
	return Failed(result) ? result : CNullRenderDevice::DrawPrimitive(type, startVertex, primitiveCount);
}

RenderResult CRecordingRenderDevice::DrawIndexedPrimitive(EPrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
	uint32_t startIndex, uint32_t primitiveCount)
{
	// The arguments keep the order of the parameters. baseVertex is signed and may show a minus
	// sign.
	const RenderResult result = Record("DrawIndexedPrimitive",
		Args(GetPrimitiveTypeName(type), baseVertex, minIndex, vertexCount, startIndex, primitiveCount));
	return Failed(result) ? result : CNullRenderDevice::DrawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex, primitiveCount);
}

RenderResult CRecordingRenderDevice::DrawPrimitiveUP(EPrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride)
{
	// The vertices are logged by their stride only, since their contents belong to the caller and
	// are simply passed on.
	const RenderResult result = Record("DrawPrimitiveUP", Args(GetPrimitiveTypeName(type), primitiveCount, stride));
	return Failed(result) ? result : CNullRenderDevice::DrawPrimitiveUP(type, primitiveCount, vertices, stride);
}

RenderResult CRecordingRenderDevice::DrawIndexedPrimitiveUP(EPrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
	uint32_t primitiveCount, const void* indices, EFormat indexFormat, const void* vertices, uint32_t stride)
{
	// Neither the index nor the vertex pointer is logged, not even whether it was null.
	const RenderResult result = Record("DrawIndexedPrimitiveUP",
		Args(GetPrimitiveTypeName(type), minIndex, vertexCount, primitiveCount, indexFormat, stride));
	return Failed(result) ? result
		: CNullRenderDevice::DrawIndexedPrimitiveUP(type, minIndex, vertexCount, primitiveCount, indices, indexFormat, vertices, stride);
}

RenderResult CRecordingRenderDevice::StretchRect(CSurface* source, const SRect* sourceRect, CSurface* destination,
	const SRect* destinationRect, ETextureFilter filter)
{
	// The two rectangles are not logged, so a full copy and a partial one between bound surfaces
	// look alike.
	const RenderResult result = Record("StretchRect", Args(Bound(source), Bound(destination), filter));
	return Failed(result) ? result : CNullRenderDevice::StretchRect(source, sourceRect, destination, destinationRect, filter);
}

RenderResult CRecordingRenderDevice::GetRenderTargetData(CSurface* renderTarget, CSurface* destination)
{
	// The source comes first: "GetRenderTargetData set null" means that the destination was
	// missing.
	const RenderResult result = Record("GetRenderTargetData", Args(Bound(renderTarget), Bound(destination)));
	return Failed(result) ? result : CNullRenderDevice::GetRenderTargetData(renderTarget, destination);
}
