/*
 * Holds the display and quality choices of the settings file, reads and writes them, and corrects
 * them against what the hardware reports. A new object starts from the desktop size, ReadMember
 * overwrites members from the file, and Detect hands the result to the probe and then to Validate.
 * The desktop size, the probe and the multisample table are shared by all settings objects, so the
 * first two must be set before the constructor and Detect use them. The mode list has to be filled
 * before a refresh rate or a resolution is picked from it.
 */
#include "script/GraphicsSettings.h"

#include "core/Log.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdlib>

namespace
{
	int s_DesktopWidth = 0;
	int s_DesktopHeight = 0;
	GraphicsProbe s_Probe = nullptr;

	// Entry i describes i + 2 samples, so 2 samples stand at index 0 and 16 samples at index 14.
	struct SMultisampleTable
	{
		SMultisampleInfo entries[15];

		SMultisampleTable()
		{
			for (int i = 0; i < 15; ++i)
				entries[i].type = i + 2;
		}
	};
}

// The count must lie from 2 to 16, since it is turned straight into an index. The reference leads
// into the one shared table, so what ValidateMultisampling stores there is what later callers
// read.
SMultisampleInfo& GetMultisampleInfo(int samples)
{
	static SMultisampleTable table;
	return table.entries[samples - 2];
}

void CGraphicsSettings::SetDesktopSize(int width, int height)
{
	s_DesktopWidth = width;
	s_DesktopHeight = height;
}

void CGraphicsSettings::SetProbe(GraphicsProbe probe)
{
	s_Probe = probe;
}

// While the desktop size is still 0 x 0, ApplySize raises it to 1024 x 720 and logs both
// corrections.
CGraphicsSettings::CGraphicsSettings()
{
	ApplySize(s_DesktopWidth, s_DesktopHeight);
}

// Takes the size as given; the minimum is enforced by ApplySize, through which the constructor and
// ReadMember go.
void CGraphicsSettings::SetSize(int width, int height)
{
	m_Width = width;
	m_Height = height;
}

// Each dimension is corrected by itself: 800 x 900 becomes 1024 x 900.
void CGraphicsSettings::ApplySize(int width, int height)
{
	if (width < MIN_WIDTH)
	{
		CLog("graphicssettings", __LINE__, LOG_VANTOR_ERROR)
			<< "Resolution width to low. Setting it to " << MIN_WIDTH << "\n";
		width = MIN_WIDTH;
	}
	if (height < MIN_HEIGHT)
	{
		CLog("graphicssettings", __LINE__, LOG_VANTOR_ERROR)
			<< "Resolution height to low. Setting it to " << MIN_HEIGHT << "\n";
		height = MIN_HEIGHT;
	}
	SetSize(width, height);
}

// Rounds up to a power of two: 3000 gives 4096, while 1024 stays. The upper limit is applied
// before the loop, so the doubling stops at 4096 at the latest and cannot overflow.
int CGraphicsSettings::NormaliseShadowSize(int size)
{
	if (size < 1)
		size = 256;
	if (size > 4096)
		size = 4096;
	int power = 1;
	while (power < size)
		power *= 2;
	return power;
}

// Gives the configured count only when the table marks it as supported, else 0; the setting itself
// is untouched. The range test must come first because it keeps the table index valid.
int CGraphicsSettings::GetMultisampling() const
{
	if (m_MultiSampling >= 2 && m_MultiSampling <= 16 && GetMultisampleInfo(m_MultiSampling).supported)
		return m_MultiSampling;
	return 0;
}

// The adapter, vsync and debug monitor are written only when they differ from their defaults. The
// debug monitor is also left out when an adapter other than 0 is set.
void CGraphicsSettings::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteSize(m_Width, m_Height);
	writer.WriteInt(KEYWORD_REFRESHRATE, m_RefreshRate);
	writer.WriteBool(KEYWORD_FULLSCREEN, m_FullScreen);
	writer.WriteBool(KEYWORD_SHADOWS, m_Shadows);
	writer.WriteInt(KEYWORD_SHADOWSIZE, m_ShadowSize);
	writer.WriteInt(KEYWORD_MULTI_SAMPLING, m_MultiSampling);
	writer.WriteInt(KEYWORD_ANISOTROPIC_FILTERING, m_AnisotropicFiltering);
	writer.WriteFloat(KEYWORD_GAMMA, m_Gamma);
	if (m_Adapter != 0)
		writer.WriteInt(KEYWORD_ADAPTER, m_Adapter);
	if (!m_Vsync)
		writer.WriteBool(KEYWORD_VSYNC, false);
	if (m_DebugMonitor && m_Adapter == 0)
		writer.WriteBool(KEYWORD_DEBUGMONITOR, true);
}

void CGraphicsSettings::ReadMember(CScriptReader& reader, int key)
{
	bool dropped = false;
	int droppedNumber = 0;
	switch (key)
	{
	case KEYWORD_SIZE:
	{
		// Starting from the current size means that a coordinate the read leaves alone keeps its
		// value.
		int width = m_Width;
		int height = m_Height;
		reader.ReadPoint(width, height);
		ApplySize(width, height);
		break;
	}
	case KEYWORD_FULLSCREEN:
		reader.ReadBool(m_FullScreen);
		break;
	case KEYWORD_REFRESHRATE:
		reader.ReadInt(m_RefreshRate);
		break;
	// The values of these keys and of the next group are read but not kept. KEYWORD_MULTISAMPLING
	// and KEYWORD_ANISOTROPICFILTERING belong here, while the similar names with one more
	// underscore set members below.
	case KEYWORD_FIRSTRUN:
	case KEYWORD_ANTI_ALIAS_GEOMETRY:
	case KEYWORD_DYNAMIC_LIGHTS:
		reader.ReadBool(dropped);
		break;
	case KEYWORD_USERANISOTROPY:
	case KEYWORD_MULTISAMPLING:
	case KEYWORD_ANISOTROPICFILTERING:
		reader.ReadInt(droppedNumber);
		break;
	case KEYWORD_SHADOWS:
		reader.ReadBool(m_Shadows);
		break;
	case KEYWORD_GAMMA:
		reader.ReadFloat(m_Gamma);
		break;
	case KEYWORD_VSYNC:
		reader.ReadBool(m_Vsync);
		break;
	case KEYWORD_DEBUGMONITOR:
		reader.ReadBool(m_DebugMonitor);
		break;
	case KEYWORD_ADAPTER:
		reader.ReadInt(m_Adapter);
		break;
	case KEYWORD_SHADOWSIZE:
		if (reader.ReadInt(m_ShadowSize))
			m_ShadowSize = NormaliseShadowSize(m_ShadowSize);
		break;
	case KEYWORD_ANISOTROPIC_FILTERING:
		reader.ReadInt(m_AnisotropicFiltering);
		break;
	case KEYWORD_MULTI_SAMPLING:
		reader.ReadInt(m_MultiSampling);
		break;
	default:
		CPersistent::ReadMember(reader, key);
		break;
	}
}

// The default memory figure is stored first, so it stands when there is no probe, when the probe
// returns false, or when it reports no memory.
void CGraphicsSettings::Detect()
{
	m_VideoMemory = DEFAULT_VIDEO_MEMORY;
	SGraphicsCaps caps;
	if (s_Probe != nullptr && s_Probe(*this, caps))
		Validate(caps);
}

namespace
{
	// The line is passed in so that the log shows the place of the call rather than this helper.
	void LogDetect(int line, const std::string& text)
	{
		CLog("graphicssettings", line, LOG_KERNEL_RELEASE) << SLogLines{text} << "\n";
	}

	// "major.minor" of a shader version, or the line for none.
	std::string ShaderVersionText(const char* kind, int version)
	{
		if (version == 0)
			return std::string(kind) + " Shader not supported!";
		// 0x0300 gives "3.0": the high byte is 3 and the low byte 0.
		return std::string(kind) + " Shader version: " + std::to_string(version >> 8) + "." + std::to_string(version & 0xFF);
	}
}

void CGraphicsSettings::Validate(const SGraphicsCaps& caps)
{
	LogDetect(__LINE__, "Graphic Adapters: ");
	for (size_t i = 0; i < caps.adapters.size(); ++i)
		LogDetect(__LINE__, "\t" + std::to_string(i) + ": " + caps.adapters[i]);
	// The cast turns a negative adapter into a very large number, so one comparison catches both
	// ends of the range. With an empty adapter list even 0 is reported, and stays 0.
	if (unsigned(m_Adapter) >= caps.adapters.size())
	{
		LogDetect(__LINE__, "Error in settings.txt. \"adapter\" has an invalid value. Setting it to 0.");
		m_Adapter = 0;
	}
	const int deviceAdapter = m_DebugMonitor ? 1 : m_Adapter;
	// This comes before the device check, so the multisample table is filled even when no device
	// could be made.
	ValidateMultisampling(caps);
	LogDetect(__LINE__, "Using Adapter [" + std::to_string(deviceAdapter) + "]:");
	if (!TakeDevice(caps))
		return;
	// The report prints members that TakeCapabilities sets, so it has to follow.
	TakeCapabilities(caps);
	LogHardwareReport(caps);
}

// Fills the shared table and corrects the setting in the same pass. A setting of 8 that is not
// supported becomes 2, and then 0 if no count at all is supported. A setting of 32 matches no
// count in the loop and is lowered to the highest supported one at the end.
void CGraphicsSettings::ValidateMultisampling(const SGraphicsCaps& caps)
{
	LogDetect(__LINE__, "Checking for multi-sampling support:");
	int highestSupported = 0;
	for (int samples = 2; samples <= 16; ++samples)
	{
		SMultisampleInfo& info = GetMultisampleInfo(samples);
		info.supported = caps.samplesSupported[samples];
		// Quality values count from 0, so 3 levels give a maximum of 2. The test for more than 0
		// keeps the unsigned subtraction from wrapping round.
		info.maxQuality = info.supported && caps.sampleQualityLevels[samples] > 0 ? caps.sampleQualityLevels[samples] - 1 : 0;
		if (info.supported)
		{
			highestSupported = samples;
			LogDetect(__LINE__, "\t" + std::to_string(samples) + " samples supported.");
		}
		else if (m_MultiSampling == samples)
		{
			LogDetect(__LINE__, "\t" + std::to_string(samples) + " samples NOT supported, yet set as option. Changing to 2 samples.");
			m_MultiSampling = 2;
		}
	}
	if (highestSupported < m_MultiSampling)
		m_MultiSampling = highestSupported;
}

// Hardware vertex processing is preferred to software. On failure m_VertexProcessing keeps its
// earlier value, and the text kept for GetDeviceFailure depends on the number of adapters.
bool CGraphicsSettings::TakeDevice(const SGraphicsCaps& caps)
{
	if (caps.vertexProcessing == VERTEX_PROCESSING_HARDWARE)
	{
		LogDetect(__LINE__, "Succeeded to create a device [D3DCREATE_HARDWARE_VERTEXPROCESSING].");
		m_VertexProcessing = VERTEX_PROCESSING_HARDWARE;
		return true;
	}
	LogDetect(__LINE__, "Failed to create a device [D3DCREATE_HARDWARE_VERTEXPROCESSING]... trying software.");
	if (caps.vertexProcessing == VERTEX_PROCESSING_SOFTWARE)
	{
		LogDetect(__LINE__, "Succeeded to create a device [D3DCREATE_SOFTWARE_VERTEXPROCESSING].");
		m_VertexProcessing = VERTEX_PROCESSING_SOFTWARE;
		return true;
	}
	LogDetect(__LINE__, "Failed to create a device.");
	const std::string hint =
		"This might be because you have more than one screen/graphics card.\nYou could try to write adapter=1 in the settings.txt file.";
	// With a single adapter, the hint to choose another one would be of no use.
	if (caps.adapters.size() <= 1)
	{
		m_DeviceFailure = "Failed to create a graphics device.\nExiting.";
		return false;
	}
	LogDetect(__LINE__, hint);
	m_DeviceFailure = "Failed to create a graphics device.\n" + hint;
	return false;
}

void CGraphicsSettings::TakeCapabilities(const SGraphicsCaps& caps)
{
	m_HardwareTransformAndLighting = caps.hardwareTransformAndLighting;
	m_MaxAnisotropy = caps.maxAnisotropy;
	// The two limits bring the setting into the range from 0 to the maximum; a maximum of 0 turns
	// the filtering off.
	if (m_AnisotropicFiltering > m_MaxAnisotropy)
		m_AnisotropicFiltering = m_MaxAnisotropy;
	if (m_AnisotropicFiltering < 0)
		m_AnisotropicFiltering = 0;
	m_VertexShaderVersion = caps.vertexShaderVersion;
	m_PixelShaderVersion = caps.pixelShaderVersion;
	m_Instancing = caps.instancing;
	// A figure of 0 means unknown, so the default stored by Detect is kept.
	if (caps.videoMemory > 0)
		m_VideoMemory = caps.videoMemory;
}

void CGraphicsSettings::LogHardwareReport(const SGraphicsCaps& caps) const
{
	const SAdapterReport& adapter = caps.adapter0;
	LogDetect(__LINE__, "Graphics device: " + adapter.description);
	// Only the low 16 bits are printed here: 0x00120345 appears as 837. The dump below shows the
	// whole number.
	LogDetect(__LINE__, "Graphics driver: " + adapter.driver + " Driver version: " + std::to_string(adapter.driverVersionLow & 0xFFFF));
	CLog("graphicssettings", __LINE__, LOG_KERNEL_RELEASE)
		<< "\n\n\nDumping all gfx info:\n"
		<< "DeviceIdentifier:\t" << adapter.deviceIdentifier << "\n"
		<< "VendorId:\t" << adapter.vendorId << "\n"
		<< "DeviceId:\t" << adapter.deviceId << "\n"
		<< "SubSysId:\t" << adapter.subSysId << "\n"
		<< "Revision:\t" << adapter.revision << "\n"
		<< "DriverVersion.HighPart:\t" << adapter.driverVersionHigh << "\n"
		<< "DriverVersion.LowPart:\t" << adapter.driverVersionLow << "\n"
		<< "\n\n";
	if (m_Instancing)
		LogDetect(__LINE__, "Instancing supported.\n");
	LogDetect(__LINE__, "Video memory amount: " + std::to_string(m_VideoMemory) + "MB");
	LogDetect(__LINE__, m_HardwareTransformAndLighting ? "Support for T&L found."
													   : "No support for T&L!  This will have a huge impact on performance...");
	LogDetect(__LINE__, "MaxSimultaneousTextures: " + std::to_string(caps.maxSimultaneousTextures));
	LogDetect(__LINE__, "MaxVertexBlendMatrices: " + std::to_string(caps.maxVertexBlendMatrices));
	LogDetect(__LINE__, "MaxVertexBlendMatrixIndex: " + std::to_string(caps.maxVertexBlendMatrixIndex));
	LogDetect(__LINE__, "MaxTextureBlendStages: " + std::to_string(caps.maxTextureBlendStages));
	LogDetect(__LINE__, std::string("Support for Anisotropic filtering ") + (m_MaxAnisotropy > 0 ? "found." : " not found."));
	if (m_MaxAnisotropy > 0)
	{
		LogDetect(__LINE__, "\tMax Anisotropic filtering: " + std::to_string(m_MaxAnisotropy));
		LogDetect(__LINE__, "\tAnisotropic filtering set to: " + std::to_string(m_AnisotropicFiltering));
	}
	LogDetect(__LINE__, ShaderVersionText("Vertex", m_VertexShaderVersion));
	LogDetect(__LINE__, ShaderVersionText("Pixel", m_PixelShaderVersion));
}

// Modes are grouped by size: 1920 x 1080 at 60 and then at 144 gives one entry with two rates.
// Repeated rates are appended again, and sizes keep the order in which they first came.
void CGraphicsSettings::AddDisplayMode(int width, int height, int refreshRate)
{
	if (width < MIN_WIDTH || height < MIN_HEIGHT)
		return;
	CLog("graphicssettings", __LINE__, LOG_KERNEL_RELEASE)
		<< "Usable res: " << width << " " << height << " " << refreshRate << "\n";
	for (SDisplayMode& mode : m_DisplayModes)
		if (mode.width == width && mode.height == height)
		{
			mode.refreshRates.push_back(refreshRate);
			return;
		}
	m_DisplayModes.push_back({width, height, {refreshRate}});
}

namespace
{
	// The smallest of a mode's rates below 1000, or 60.
	int LowestRefreshRate(const SDisplayMode& mode)
	{
		// 1000 doubles as the mark for "nothing found", which is also the result for an empty
		// list.
		int lowest = 1000;
		for (int rate : mode.refreshRates)
			if (rate < lowest)
				lowest = rate;
		return lowest < 1000 ? lowest : 60;
	}

	// Among the modes, the one whose value is nearest to the wanted one; the first of equals wins.
	template <typename Value>
	const SDisplayMode* FindNearest(const std::vector<const SDisplayMode*>& modes, int wanted, Value value)
	{
		const SDisplayMode* nearest = nullptr;
		// A mode that is 10000 or more away is not accepted, so the result can be null even for a
		// filled list.
		int best = 10000;
		for (const SDisplayMode* mode : modes)
			if (std::abs(value(*mode) - wanted) < best)
			{
				best = std::abs(value(*mode) - wanted);
				nearest = mode;
			}
		return nearest;
	}
}

// A rate of 0 means that none is configured and is left for ChooseDefaultRefreshRate. Otherwise
// the nearest rate wins, the first of equals: 75 with 60 and 85 on offer becomes 85.
void CGraphicsSettings::PickClosestRefreshRate(const SDisplayMode& mode)
{
	if (m_RefreshRate == 0)
		return;
	int best = 100000;
	int chosen = m_RefreshRate;
	for (int rate : mode.refreshRates)
		if (std::abs(rate - m_RefreshRate) < best)
		{
			best = std::abs(rate - m_RefreshRate);
			chosen = rate;
		}
	m_RefreshRate = chosen;
}

void CGraphicsSettings::SetRefreshRateFrom(const SDisplayMode& mode, bool lowestRate)
{
	if (lowestRate)
		m_RefreshRate = LowestRefreshRate(mode);
	else
		PickClosestRefreshRate(mode);
}

// Only the height is compared, and the first mode that has it decides. Without such a mode the
// rate stays 0.
void CGraphicsSettings::ChooseDefaultRefreshRate()
{
	if (m_RefreshRate != 0)
		return;
	for (const SDisplayMode& mode : m_DisplayModes)
		if (mode.height == m_Height)
		{
			const int rate = LowestRefreshRate(mode);
			// A listed rate of 0 would again read as "not configured", so 60 replaces it.
			m_RefreshRate = rate != 0 ? rate : 60;
			return;
		}
}

// An exact match ends the search at once. Otherwise modes of the same height are preferred to
// those of the same width: 1900 x 1080 becomes 1920 x 1080 when that is listed. The collected
// pointers lead into m_DisplayModes, which must not change during the search.
void CGraphicsSettings::FindSupportedResolution(int width, int height, bool lowestRate, int& outWidth, int& outHeight)
{
	outWidth = width;
	outHeight = height;
	std::vector<const SDisplayMode*> sameHeight;
	std::vector<const SDisplayMode*> sameWidth;
	for (const SDisplayMode& mode : m_DisplayModes)
	{
		if (mode.width == width && mode.height == height)
		{
			SetRefreshRateFrom(mode, lowestRate);
			return;
		}
		if (mode.height == height)
			sameHeight.push_back(&mode);
		if (mode.width == width)
			sameWidth.push_back(&mode);
	}
	// The outputs already hold the requested size, so a window keeps it, and its refresh rate,
	// unchanged.
	if (!m_FullScreen)
		return;
	const SDisplayMode* nearest = nullptr;
	if (!sameHeight.empty())
		nearest = FindNearest(sameHeight, width, [](const SDisplayMode& mode) { return mode.width; });
	else if (!sameWidth.empty())
		nearest = FindNearest(sameWidth, height, [](const SDisplayMode& mode) { return mode.height; });
	if (nearest == nullptr)
	{
		CLog("graphicssettings", __LINE__, LOG_VANTOR_ERROR) << "The resolution \"" << width << "x" << height
			<< "\" (or something similar) isn't supported by your screen. Please change resolution in settings.txt."
			<< "\n";
		// This fallback is not looked up in the mode list, and the refresh rate stays as it was.
		outWidth = 1024;
		outHeight = 768;
		return;
	}
	SetRefreshRateFrom(*nearest, lowestRate);
	outWidth = nearest->width;
	outHeight = nearest->height;
}
