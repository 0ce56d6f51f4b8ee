/*
 * Stands in for the render system with adapters, modes, capabilities and sample types held in its
 * own members, and logs each query before answering it. Queries that return a result leave the
 * caller's output untouched when they refuse. CreateDevice hands its log to the device it makes,
 * so enumeration, creation and drawing appear in one sequence.
 */
#include "graphics/RecordingRenderSystem.h"

#include <string>

#include "graphics/NullRenderSystem.h"
#include "graphics/RecordingRenderDevice.h"

CRecordingRenderSystem::CRecordingRenderSystem()
	: m_Log(std::make_shared<CCallLog>())
	, m_DisplayMode{1024, 768, 60, FORMAT_X8R8G8B8}
	, m_Caps(CNullRenderDevice::GetStandardCaps())
{
	// With this single adapter, index 0 is accepted and index 1 is refused.
	SAdapterIdentifier adapter;
	adapter.driver = "recording";
	adapter.description = "Recording adapter";
	m_Adapters.push_back(adapter);
}

uint32_t CRecordingRenderSystem::GetAdapterCount() const
{
	m_Log->Add("GetAdapterCount");
	return static_cast<uint32_t>(m_Adapters.size());
}

RenderResult CRecordingRenderSystem::GetAdapterIdentifier(uint32_t adapter, SAdapterIdentifier& identifier) const
{
	m_Log->Add("GetAdapterIdentifier " + std::to_string(adapter));
	if (adapter >= m_Adapters.size())
		return RESULT_INVALID_CALL;
	identifier = m_Adapters[adapter];
	return RESULT_OK;
}

// Does not log, so that the two public queries built on it each write just their own line. An
// adapter without stored modes gives an empty list, not an error.
std::vector<SDisplayModeInfo> CRecordingRenderSystem::ModesOf(uint32_t adapter, EFormat format) const
{
	std::vector<SDisplayModeInfo> modes;
	auto found = m_Modes.find(adapter);
	if (found != m_Modes.end())
		for (const SDisplayModeInfo& mode : found->second)
			if (mode.format == format)
				modes.push_back(mode);
	return modes;
}

uint32_t CRecordingRenderSystem::GetAdapterModeCount(uint32_t adapter, EFormat format) const
{
	m_Log->Add("GetAdapterModeCount " + std::to_string(adapter));
	return static_cast<uint32_t>(ModesOf(adapter, format).size());
}

RenderResult CRecordingRenderSystem::EnumAdapterModes(uint32_t adapter, EFormat format, uint32_t mode, SDisplayModeInfo& info) const
{
	m_Log->Add("EnumAdapterModes " + std::to_string(adapter) + " " + std::to_string(mode));
	// The index counts within the filtered list: if the stored formats are A, B, A, then mode 1 of
	// format A is the third stored entry.
	const std::vector<SDisplayModeInfo> modes = ModesOf(adapter, format);
	if (mode >= modes.size())
		return RESULT_INVALID_CALL;
	info = modes[mode];
	return RESULT_OK;
}

RenderResult CRecordingRenderSystem::GetAdapterDisplayMode(uint32_t adapter, SDisplayModeInfo& info) const
{
	m_Log->Add("GetAdapterDisplayMode " + std::to_string(adapter));
	if (adapter >= m_Adapters.size())
		return RESULT_INVALID_CALL;
	// Every valid adapter answers the same mode.
	info = m_DisplayMode;
	return RESULT_OK;
}

RenderResult CRecordingRenderSystem::CheckDeviceFormat(uint32_t adapter, EDeviceType, EFormat, uint32_t usage, EResourceType,
	EFormat format) const
{
	m_Log->Add("CheckDeviceFormat " + std::to_string(adapter) + " " + std::to_string(usage) + " " + std::to_string(format));
	if (adapter >= m_Adapters.size())
		return RESULT_INVALID_CALL;
	// A format must pass the null system's rule for this usage and also not be in the refused set,
	// which applies whatever the usage.
	const bool made = CNullRenderSystem::IsFormatMade(usage, format) && m_RefusedFormats.count(format) == 0;
	return made ? RESULT_OK : RESULT_NOT_AVAILABLE;
}

RenderResult CRecordingRenderSystem::CheckDeviceMultiSampleType(uint32_t adapter, EDeviceType, EFormat, bool windowed, uint32_t samples,
	uint32_t* qualityLevels) const
{
	m_Log->Add("CheckDeviceMultiSampleType " + std::to_string(adapter) + " " + std::to_string(samples) + (windowed ? " windowed" : " fullscreen"));
	// The sample count is the key and the quality levels its value. An unknown adapter answers
	// RESULT_NOT_AVAILABLE here, not RESULT_INVALID_CALL as in the other queries.
	auto found = m_MultiSamples.find(samples);
	if (adapter >= m_Adapters.size() || found == m_MultiSamples.end())
		return RESULT_NOT_AVAILABLE;
	if (qualityLevels != nullptr)
		*qualityLevels = found->second;
	return RESULT_OK;
}

RenderResult CRecordingRenderSystem::GetDeviceCaps(uint32_t adapter, EDeviceType, SDeviceCaps& caps) const
{
	m_Log->Add("GetDeviceCaps " + std::to_string(adapter));
	if (adapter >= m_Adapters.size())
		return RESULT_INVALID_CALL;
	caps = m_Caps;
	return RESULT_OK;
}

RenderResult CRecordingRenderSystem::CreateDevice(uint32_t adapter, EDeviceType type, uint32_t behaviourFlags,
	const SPresentParameters& parameters, std::unique_ptr<CRenderDevice>& device)
{
	m_Log->Add("CreateDevice " + std::to_string(adapter) + " " + std::to_string(type) + " " + std::to_string(behaviourFlags) + " "
		+ std::to_string(parameters.backBufferWidth) + " " + std::to_string(parameters.backBufferHeight));
	// One queued result is used per call, even if the adapter then proves invalid. A queued
	// success falls through to normal creation, so a success followed by a failure refuses the
	// second device.
	if (!m_DeviceFailures.empty())
	{
		const RenderResult result = m_DeviceFailures.front();
		m_DeviceFailures.pop_front();
		if (Failed(result))
			return result;
	}
	if (adapter >= m_Adapters.size())
		return RESULT_INVALID_CALL;
	device = std::make_unique<CRecordingRenderDevice>(parameters, m_Log);
	return RESULT_OK;
}
