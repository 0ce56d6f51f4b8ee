// Device loss and display changes of the graphics object: what its holders of device resources hear, the shadow map and the memory report.
#include "graphics/Graphics.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/FileException.h"
#include "core/Log.h"
#include "graphics/DeviceListener.h"
#include "graphics/GfxType.h"
#include "graphics/ObjectType.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderNames.h"
#include "graphics/RenderSystem.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/Viewport.h"
#include "script/GraphicsSettings.h"

namespace
{
	// How long a frame waits when it finds the device just lost.
	constexpr auto LOSS_WAIT = std::chrono::milliseconds(1000);
	// Pixel shaders of version 2.0 draw the shadow map.
	constexpr uint32_t SHADOW_PIXEL_SHADER = 0xFFFF0200;
	const char* const SHADOW_MAP_EFFECT = "gfx/FX/shadowmap.fx";

	// GetVideoMemoryReport indexes this table by resource kind, so the order must match the kinds
	// of SResourceStatistics. Names are padded to 15 characters to line the colons up. A missing
	// entry would be a null pointer added to a string.
	const char* const MEMORY_KIND_NAMES[SResourceStatistics::KIND_COUNT] = {
		"Surface        ", "Volume         ", "Texture        ", "VolumeTexture  ", "CubeTexture    ", "VertexBuffer   ", "IndexBuffer    "};
}

// The list holds plain pointers and doesn't look for duplicates: a listener added twice hears each
// event twice, and one removal takes out one entry. It must be removed before it is destroyed.
void CGraphics::AddDeviceResource(CDeviceListener* listener)
{
	m_DeviceListeners.push_back(listener);
}

void CGraphics::RemoveDeviceResource(CDeviceListener* listener)
{
	const auto found = std::find(m_DeviceListeners.begin(), m_DeviceListeners.end(), listener);
	if (found != m_DeviceListeners.end())
		m_DeviceListeners.erase(found);
}

// A listener removed during the walk is still called in that walk, so it must stay alive until the
// walk ends.
void CGraphics::NotifyListeners(bool lost)
{
	// A listener may add or remove listeners while it hears: the walk goes over the list as it was.
	const std::vector<CDeviceListener*> listeners = m_DeviceListeners;
	for (CDeviceListener* listener : listeners)
		if (lost)
			listener->OnLostDevice();
		else
			listener->OnResetDevice();
}

// Runs before each Reset, because Direct3D 9 refuses a reset while resources of the default pool
// are still held.
void CGraphics::ReleaseDeviceResources()
{
	for (CGfxType* font : m_Fonts)
		font->OnDeviceLost();
	m_EffectManager.OnLostDevice();
	// ReleaseShadowMap leaves the flag set, and RestoreDeviceResources reads it to decide whether
	// to build the map again.
	if (m_ShadowMapSupported)
		ReleaseShadowMap();
	for (CGfxType* type : m_SpriteTypes)
		type->OnDeviceLost();
	for (CObjectType* type : m_ObjectTypes)
		type->OnDeviceLost();
	NotifyListeners(true);
	m_BackBuffer.Reset();
	m_DepthStencil.Reset();
}

void CGraphics::RestoreDeviceResources()
{
	m_Device->GetBackBuffer(m_BackBuffer.Receive());
	m_Device->GetDepthStencilSurface(m_DepthStencil.Receive());
	for (CGfxType* font : m_Fonts)
		font->OnDeviceReset();
	m_EffectManager.OnResetDevice();
	if (m_ShadowMapSupported)
		CreateShadowMap();
	SetDefaultRenderStates();
	for (CGfxType* type : m_SpriteTypes)
		type->OnDeviceReset();
	for (CObjectType* type : m_ObjectTypes)
		type->OnDeviceReset();
	NotifyListeners(false);
	m_WasReset = true;
	m_DeviceReady = true;
	// Set a second time because the hooks above may have changed device states; the next frame
	// then starts from the defaults.
	SetDefaultRenderStates();
}

// Meant to be called again until it returns true, which happens only when the device is found
// working on entry. The first call after a loss waits, later ones poll until the device can be
// reset, and one then releases, resets and restores.
bool CGraphics::RestoreDevice()
{
	if (!m_Device)
		return false;
	const RenderResult level = m_Device->TestCooperativeLevel();
	if (level == RESULT_OK)
	{
		m_DeviceReady = true;
		return true;
	}
	// A ready flag still set here means the loss is new. If Present noticed it first, the flag is
	// already clear and the wait is skipped.
	if (m_DeviceReady)
	{
		std::this_thread::sleep_for(LOSS_WAIT);
		m_DeviceReady = false;
		return false;
	}
	if (level != RESULT_DEVICE_NOT_RESET)
		return false;
	CLog("graphics", __LINE__, LOG_KERNEL_RELEASE) << "Used video memory before alt tab: " << SLogLines{GetVideoMemoryReport()};
	ReleaseDeviceResources();
	// After a failed reset the resources are already released, and the next attempt releases them
	// again. The loss hooks must therefore bear two calls in a row.
	if (Failed(m_Device->Reset(m_PresentParameters)))
		return false;
	RestoreDeviceResources();
	CLog("graphics", __LINE__, LOG_KERNEL_RELEASE) << "Used video memory after alt tab: " << SLogLines{GetVideoMemoryReport()};
	// False even after a successful reset: the next call finds the device working and returns
	// true.
	return false;
}

void CGraphics::ChangeDisplayMode(int width, int height, int refreshRate, bool fullScreen)
{
	if (!m_Device)
		return;
	ReleaseDeviceResources();
	// A window's back buffer follows the window's size, as a full screen's follows the mode.
	m_PresentParameters.windowed = !fullScreen;
	m_PresentParameters.backBufferWidth = static_cast<uint32_t>(width);
	m_PresentParameters.backBufferHeight = static_cast<uint32_t>(height);
	// Direct3D 9 demands a refresh rate of zero for a windowed device.
	m_PresentParameters.fullScreenRefreshRate = fullScreen ? static_cast<uint32_t>(refreshRate) : 0;
	m_PresentParameters.vsync = m_Settings.IsVsync();
	const RenderResult result = m_Device->Reset(m_PresentParameters);
	if (Failed(result))
	{
		CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "Reset failed.  HRESULT: " << static_cast<int32_t>(result) << "   "
													  << GetRenderResultName(result) << std::endl;
		return;
	}
	CLog("graphics", __LINE__, LOG_KERNEL_RELEASE) << "Reset occurred." << std::endl;
	// The recorded size, mode and viewport change only once the reset has succeeded, and before
	// the restore, so that the reset hooks already meet the new size.
	m_FullScreen = fullScreen;
	m_ScreenWidth = width;
	m_ScreenHeight = height;
	m_DefaultViewport->SetSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
	RestoreDeviceResources();
}

void CGraphics::CreateShadowMap()
{
	// Both pointers start empty, so the test at the end can't pass on a map or effect left from an
	// earlier call.
	ReleaseShadowMap();
	const int size = m_Settings.GetShadowSize();
	SDeviceCaps caps;
	m_System->GetDeviceCaps(m_Adapter, DEVICE_HAL, caps);
	// The version sits in the low word under a fixed high word, so a plain comparison works: 1.4
	// is 0xFFFF0104 and fails, 3.0 is 0xFFFF0300 and passes.
	if (caps.pixelShaderVersion < SHADOW_PIXEL_SHADER)
	{
		m_ShadowMapSupported = false;
		return;
	}
	SDisplayModeInfo mode;
	m_System->GetAdapterDisplayMode(m_Adapter, mode);
	EFormat chosen = FORMAT_UNKNOWN;
	// The order is the preference. If the first two formats are refused and FORMAT_R16F is
	// accepted, FORMAT_R32F isn't asked for.
	for (EFormat format : {FORMAT_X1R5G5B5, FORMAT_X4R4G4B4, FORMAT_R16F, FORMAT_R32F})
		if (!Failed(m_System->CheckDeviceFormat(m_Adapter, DEVICE_HAL, mode.format, USAGE_RENDERTARGET, RESOURCE_TEXTURE, format)))
		{
			chosen = format;
			break;
		}
	if (chosen == FORMAT_UNKNOWN)
		return;
	const auto edge = static_cast<uint32_t>(size);
	if (!Failed(m_Device->CreateTexture(edge, edge, 1, USAGE_RENDERTARGET, chosen, POOL_DEFAULT, m_ShadowMap.Receive())))
	{
		try
		{
			m_ShadowEffect = CEffectManager::CompileEffect(SHADOW_MAP_EFFECT, m_Device.get(), m_EffectPool.get());
		}
		catch (const CFileException&)
		{
			CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "Could not read " << SHADOW_MAP_EFFECT << std::endl;
		}
	}
	// Map and effect are useful only together: if the file was unreadable or the technique doesn't
	// validate, the texture is given back too.
	if (m_ShadowMap && m_ShadowEffect && !Failed(m_ShadowEffect->ValidateTechnique(m_ShadowEffect->GetCurrentTechnique())))
		m_ShadowMapSupported = true;
	else
		ReleaseShadowMap();
}

void CGraphics::ReleaseShadowMap()
{
	m_ShadowMap.Reset();
	m_ShadowEffect.Reset();
}

std::string CGraphics::GetVideoMemoryReport()
{
	SResourceStatistics statistics;
	if (!m_Device || Failed(m_Device->QueryResourceStatistics(statistics)))
		return "\n\tNeed to select debug runtime to be able to see used memory.\n";
	std::string report = "\n\t[Video Memory usage]\n";
	uint64_t total = 0;
	for (int kind = 0; kind < SResourceStatistics::KIND_COUNT; ++kind)
	{
		// Each kind is rounded down before it is added, so the total matches the printed lines:
		// two kinds of 1536 bytes show 1 KB each and a total of 2 KB, not 3.
		const uint64_t kilobytes = statistics.totalBytes[kind] / 1024;
		total += kilobytes;
		report += std::string("\t") + MEMORY_KIND_NAMES[kind] + ": " + std::to_string(kilobytes) + " KB\n";
	}
	return report + "\t          Total: " + std::to_string(total) + " KB\n";
}
