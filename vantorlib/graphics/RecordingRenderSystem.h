// A graphics system whose adapters, modes, capabilities and failures a test sets, logging every call.
//
// Its devices are recording devices writing into the same log.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "graphics/CallLog.h"
#include "graphics/RenderSystem.h"

class CRecordingRenderSystem : public CRenderSystem
{
public:
	// One adapter named "Recording adapter", no display modes, the standard capabilities, no
	// multisampling, and the formats the null device makes.
	CRecordingRenderSystem();

	CCallLog& GetCalls() const { return *m_Log; }
	const std::shared_ptr<CCallLog>& GetLog() const { return m_Log; }

	// Replaces the adapters by those given.
	void SetAdapters(const std::vector<SAdapterIdentifier>& adapters) { m_Adapters = adapters; }
	void AddMode(uint32_t adapter, const SDisplayModeInfo& mode) { m_Modes[adapter].push_back(mode); }
	void SetDisplayMode(const SDisplayModeInfo& mode) { m_DisplayMode = mode; }
	void SetCaps(const SDeviceCaps& caps) { m_Caps = caps; }
	// Surfaces may have that many samples a pixel, with that many quality levels.
	void SupportMultiSample(uint32_t samples, uint32_t qualityLevels) { m_MultiSamples[samples] = qualityLevels; }
	// Format checks of the format answer RESULT_NOT_AVAILABLE.
	void RefuseFormat(EFormat format) { m_RefusedFormats.insert(format); }
	// The next CreateDevice answers the result (and makes no device when it is a failure).
	void FailNextDevice(RenderResult result) { m_DeviceFailures.push_back(result); }

	uint32_t GetAdapterCount() const override;
	RenderResult GetAdapterIdentifier(uint32_t adapter, SAdapterIdentifier& identifier) const override;
	uint32_t GetAdapterModeCount(uint32_t adapter, EFormat format) const override;
	RenderResult EnumAdapterModes(uint32_t adapter, EFormat format, uint32_t mode, SDisplayModeInfo& info) const override;
	RenderResult GetAdapterDisplayMode(uint32_t adapter, SDisplayModeInfo& info) const override;
	RenderResult CheckDeviceFormat(uint32_t adapter, EDeviceType type, EFormat adapterFormat, uint32_t usage, EResourceType resource,
		EFormat format) const override;
	RenderResult CheckDeviceMultiSampleType(uint32_t adapter, EDeviceType type, EFormat format, bool windowed, uint32_t samples,
		uint32_t* qualityLevels) const override;
	RenderResult GetDeviceCaps(uint32_t adapter, EDeviceType type, SDeviceCaps& caps) const override;
	RenderResult CreateDevice(uint32_t adapter, EDeviceType type, uint32_t behaviourFlags, const SPresentParameters& parameters,
		std::unique_ptr<CRenderDevice>& device) override;

private:
	// The modes of the adapter in the format.
	std::vector<SDisplayModeInfo> ModesOf(uint32_t adapter, EFormat format) const;

	std::shared_ptr<CCallLog> m_Log;
	std::vector<SAdapterIdentifier> m_Adapters;
	std::map<uint32_t, std::vector<SDisplayModeInfo>> m_Modes;
	SDisplayModeInfo m_DisplayMode;
	SDeviceCaps m_Caps;
	std::map<uint32_t, uint32_t> m_MultiSamples;
	std::set<EFormat> m_RefusedFormats;
	std::deque<RenderResult> m_DeviceFailures;
};
