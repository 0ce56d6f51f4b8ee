/*
 * Asks the render system about the hardware and stores the answers in the capabilities and the
 * settings. The adapter is chosen from the settings first, because the sample counts, the test
 * device, the device capabilities and the video memory are all asked of that one adapter. The
 * device capabilities are read only after a test device could be made. The list of display modes
 * is a separate step that looks at adapter 0 alone.
 */
#include "graphics/GraphicsProbe.h"

#include <memory>

#include "graphics/RenderDevice.h"
#include "graphics/RenderSystem.h"
#include "script/GraphicsSettings.h"

namespace
{
	// The size of the test device's back buffer.
	constexpr uint32_t PROBE_SIZE = 128;

	uint32_t DeviceAdapter(const CGraphicsSettings& settings, uint32_t adapterCount)
	{
		if (settings.IsDebugMonitor())
			return 1;
		// As an unsigned number a negative setting becomes very large, so the one comparison
		// catches both ends: with 2 adapters, -1 and 2 both fall back to 0.
		const uint32_t adapter = static_cast<uint32_t>(settings.GetAdapter());
		return adapter < adapterCount ? adapter : 0;
	}

	void ProbeSampleCounts(const CRenderSystem& system, uint32_t adapter, bool windowed, SGraphicsCaps& caps)
	{
		for (uint32_t samples = 2; samples <= 16; ++samples)
		{
			// The results are indexed by the sample count itself, 4 samples at entry 4, so both
			// arrays need at least 17 entries. A refused count leaves its entries as they were,
			// and entries 0 and 1 are not touched.
			uint32_t qualityLevels = 0;
			if (Failed(system.CheckDeviceMultiSampleType(adapter, DEVICE_HAL, FORMAT_X8R8G8B8, windowed, samples, &qualityLevels)))
				continue;
			caps.samplesSupported[samples] = true;
			caps.sampleQualityLevels[samples] = qualityLevels;
		}
	}

	// The vertex processing of the test device that could be made, 0 when none could.
	int ProbeDevice(CRenderSystem& system, uint32_t adapter)
	{
		SPresentParameters parameters;
		parameters.backBufferWidth = PROBE_SIZE;
		parameters.backBufferHeight = PROBE_SIZE;
		parameters.autoDepthStencilFormat = FORMAT_D16;
		for (int processing : {CGraphicsSettings::VERTEX_PROCESSING_HARDWARE, CGraphicsSettings::VERTEX_PROCESSING_SOFTWARE})
		{
			// The device lives only for one turn of the loop: it is released before the next kind
			// is tried, and also on return, so no test device outlives the probe.
			std::unique_ptr<CRenderDevice> device;
			if (!Failed(system.CreateDevice(adapter, DEVICE_HAL, static_cast<uint32_t>(processing), parameters, device)) && device)
				return processing;
		}
		return 0;
	}

	// Major and minor of a shader version: the low 16 bits.
	int ShaderVersion(uint32_t version)
	{
		return static_cast<int>(version & 0xFFFF);
	}

	void TakeDeviceCaps(const SDeviceCaps& device, SGraphicsCaps& caps)
	{
		caps.hardwareTransformAndLighting = (device.devCaps & DEVCAPS_HWTRANSFORMANDLIGHT) != 0;
		caps.maxAnisotropy = static_cast<int>(device.maxAnisotropy);
		caps.vertexShaderVersion = ShaderVersion(device.vertexShaderVersion);
		caps.pixelShaderVersion = ShaderVersion(device.pixelShaderVersion);
		// The major version is in the high byte, so 3.0 is 0x300: a version of 0xFFFE0300 is cut
		// to 0x0300 and passes, while 2.0 gives 0x0200 and does not. The line must follow the one
		// that sets vertexShaderVersion.
		caps.instancing = caps.vertexShaderVersion >= 0x300;
		caps.maxSimultaneousTextures = static_cast<int>(device.maxSimultaneousTextures);
		caps.maxVertexBlendMatrices = static_cast<int>(device.maxVertexBlendMatrices);
		caps.maxVertexBlendMatrixIndex = static_cast<int>(device.maxVertexBlendMatrixIndex);
		caps.maxTextureBlendStages = static_cast<int>(device.maxTextureBlendStages);
	}

	SAdapterReport ReportOf(const SAdapterIdentifier& identifier)
	{
		SAdapterReport report;
		report.description = identifier.description;
		report.driver = identifier.driver;
		report.driverVersionHigh = identifier.driverVersionHigh;
		report.driverVersionLow = identifier.driverVersionLow;
		report.vendorId = identifier.vendorId;
		report.deviceId = identifier.deviceId;
		report.subSysId = identifier.subSysId;
		report.revision = identifier.revision;
		report.deviceIdentifier = identifier.deviceIdentifier;
		return report;
	}
}

void ProbeRenderSystem(CRenderSystem& system, const CGraphicsSettings& settings, SGraphicsCaps& caps)
{
	const uint32_t count = system.GetAdapterCount();
	for (uint32_t i = 0; i < count; ++i)
	{
		SAdapterIdentifier identifier;
		system.GetAdapterIdentifier(i, identifier);
		// Names are appended, so the list must be empty on entry for its positions to be the
		// adapter numbers.
		caps.adapters.push_back(identifier.description);
		if (i == 0)
			caps.adapter0 = ReportOf(identifier);
	}
	const uint32_t adapter = DeviceAdapter(settings, count);
	ProbeSampleCounts(system, adapter, !settings.IsFullScreen(), caps);
	caps.vertexProcessing = ProbeDevice(system, adapter);
	SDeviceCaps device;
	// With no test device, or when the query fails, the fields set by TakeDeviceCaps keep the
	// values the caller gave them. The video memory below is asked for in either case.
	if (caps.vertexProcessing != 0 && !Failed(system.GetDeviceCaps(adapter, DEVICE_HAL, device)))
		TakeDeviceCaps(device, caps);
	caps.videoMemory = static_cast<int>(system.GetVideoMemory(adapter));
}

void EnumerateResolutions(CGraphicsSettings& settings, const CRenderSystem& system)
{
	// Emptied first, so that a second call replaces the modes instead of adding to them.
	settings.GetResolutions().clear();
	const uint32_t count = system.GetAdapterModeCount(0, FORMAT_X8R8G8B8);
	for (uint32_t i = 0; i < count; ++i)
	{
		SDisplayModeInfo mode;
		// A mode that cannot be read is left out, so the list may be shorter than the count.
		if (!Failed(system.EnumAdapterModes(0, FORMAT_X8R8G8B8, i, mode)))
			settings.AddDisplayMode(static_cast<int>(mode.width), static_cast<int>(mode.height), static_cast<int>(mode.refreshRate));
	}
}
