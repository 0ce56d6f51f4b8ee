// The player's display and quality choices: the "graphics" block of the settings file.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CGraphicsSettings;

// A display mode the graphics engine offers: one size with the refresh rates listed for it.
struct SDisplayMode
{
	int width = 0;
	int height = 0;
	std::vector<int> refreshRates;
};

// Support of one multisample count, shared with the graphics engine and the settings screens.
struct SMultisampleInfo
{
	int type = 0;
	bool supported = false;
	unsigned maxQuality = 0;
};

// The multisample table: one entry for each sample count from 2 to 16.
SMultisampleInfo& GetMultisampleInfo(int samples);

// Who made adapter 0 and its driver, for the hardware report.
struct SAdapterReport
{
	std::string description;
	std::string driver;
	unsigned driverVersionHigh = 0;
	unsigned driverVersionLow = 0;
	unsigned vendorId = 0;
	unsigned deviceId = 0;
	unsigned subSysId = 0;
	unsigned revision = 0;
	std::string deviceIdentifier;
};

// What the graphics engine found out about the display hardware.
struct SGraphicsCaps
{
	std::vector<std::string> adapters;
	// Indexed by sample count; entries below 2 are not used.
	bool samplesSupported[17] = {};
	unsigned sampleQualityLevels[17] = {};
	int maxAnisotropy = 0;
	// The test device made on the device adapter: VERTEX_PROCESSING_HARDWARE or _SOFTWARE, 0 when
	// none could be made.
	int vertexProcessing = 0;
	bool hardwareTransformAndLighting = false;
	// Major version in the high byte, minor in the low byte; 0 without shaders.
	int vertexShaderVersion = 0;
	int pixelShaderVersion = 0;
	bool instancing = false;
	int maxSimultaneousTextures = 0;
	int maxVertexBlendMatrices = 0;
	int maxVertexBlendMatrixIndex = 0;
	int maxTextureBlendStages = 0;
	// Megabytes; 0 when the driver does not tell.
	int videoMemory = 0;
	SAdapterReport adapter0;
};

// Probes the hardware for the settings as they stand; false when there is nothing to probe.
using GraphicsProbe = bool (*)(const CGraphicsSettings& settings, SGraphicsCaps& caps);

class CGraphicsSettings : public CPersistent
{
public:
	static constexpr int MIN_WIDTH = 1024;
	static constexpr int MIN_HEIGHT = 720;
	// The device creation flags Detect finds.
	static constexpr int VERTEX_PROCESSING_SOFTWARE = 32;
	static constexpr int VERTEX_PROCESSING_HARDWARE = 64;
	// The video memory figure when the driver does not tell, in megabytes.
	static constexpr int DEFAULT_VIDEO_MEMORY = 1342;

	// The desktop size that new settings start from; the platform layer sets it once it knows.
	static void SetDesktopSize(int width, int height);
	// The graphics engine's hardware probe, used by Detect.
	static void SetProbe(GraphicsProbe probe);

	CGraphicsSettings();

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int key) override;
	// Checks the settings against the hardware once the settings file has been read.
	virtual void Detect();
	// Corrects the settings that the hardware cannot honour, logging each change, takes what the
	// hardware can do and writes the hardware report.
	void Validate(const SGraphicsCaps& caps);
	// Why the program cannot run: no graphics device could be made on a display; empty when one could.
	const std::string& GetDeviceFailure() const { return m_DeviceFailure; }

	void SetFullScreen(bool fullScreen) { m_FullScreen = fullScreen; }
	bool IsFullScreen() const { return m_FullScreen; }
	void SetSize(int width, int height);
	int GetWidth() const { return m_Width; }
	int GetHeight() const { return m_Height; }
	void SetRefreshRate(int rate) { m_RefreshRate = rate; }
	int GetRefreshRate() const { return m_RefreshRate; }
	void SetShadows(bool shadows) { m_Shadows = shadows; }
	bool HasShadows() const { return m_Shadows; }
	int GetShadowSize() const { return m_ShadowSize; }
	void SetGamma(float gamma) { m_Gamma = gamma; }
	float GetGamma() const { return m_Gamma; }
	int GetMultisampling() const;
	int GetMultisamplingSetting() const { return m_MultiSampling; }
	void SetMultisampling(int samples) { m_MultiSampling = samples; }
	int GetAnisotropicFiltering() const { return m_AnisotropicFiltering; }
	int GetAdapter() const { return m_Adapter; }
	bool IsVsync() const { return m_Vsync; }
	bool IsDebugMonitor() const { return m_DebugMonitor; }
	int GetVideoMemory() const { return m_VideoMemory; }
	int GetMaxAnisotropy() const { return m_MaxAnisotropy; }
	int GetVertexProcessing() const { return m_VertexProcessing; }
	bool HasHardwareTransformAndLighting() const { return m_HardwareTransformAndLighting; }
	int GetVertexShaderVersion() const { return m_VertexShaderVersion; }
	int GetPixelShaderVersion() const { return m_PixelShaderVersion; }
	bool HasInstancing() const { return m_Instancing; }
	std::vector<SDisplayMode>& GetResolutions() { return m_DisplayModes; }
	const std::vector<SDisplayMode>& GetResolutions() const { return m_DisplayModes; }

	// Adds a display mode the adapter lists, when it is at least 1024 x 720, to the mode list.
	void AddDisplayMode(int width, int height, int refreshRate);
	// Picks a refresh rate for the configured height when none is configured (a rate of 0).
	void ChooseDefaultRefreshRate();
	// The listed size nearest to the requested one, setting the refresh rate from its mode: the lowest
	// rate when asked, else the one closest to the configured rate. A window may have any size.
	void FindSupportedResolution(int width, int height, bool lowestRate, int& outWidth, int& outHeight);

	// Shadow map sizes are powers of two from 256 to 4096.
	static int NormaliseShadowSize(int size);

private:
	// Raises a width below 1024 or a height below 720, logging each.
	void ApplySize(int width, int height);
	void PickClosestRefreshRate(const SDisplayMode& mode);
	void SetRefreshRateFrom(const SDisplayMode& mode, bool lowestRate);
	void ValidateMultisampling(const SGraphicsCaps& caps);
	// The test device's outcome; false, with the failure kept, when there was none.
	bool TakeDevice(const SGraphicsCaps& caps);
	void TakeCapabilities(const SGraphicsCaps& caps);
	void LogHardwareReport(const SGraphicsCaps& caps) const;

	int m_VideoMemory = 0;
	std::vector<SDisplayMode> m_DisplayModes;
	int m_VertexProcessing = VERTEX_PROCESSING_HARDWARE;
	bool m_HardwareTransformAndLighting = false;
	int m_MaxAnisotropy = 0;
	int m_VertexShaderVersion = 0;
	int m_PixelShaderVersion = 0;
	bool m_Instancing = false;
	std::string m_DeviceFailure;
	bool m_Vsync = true;
	bool m_DebugMonitor = false;
	int m_Adapter = 0;
	int m_Width = 0;
	int m_Height = 0;
	int m_RefreshRate = 60;
	bool m_FullScreen = true;
	int m_AnisotropicFiltering = 0;
	int m_MultiSampling = 0;
	bool m_Shadows = false;
	float m_Gamma = 50.0f;
	int m_ShadowSize = 2048;
};
