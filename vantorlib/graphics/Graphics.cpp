/*
 * Brings up the render device and sets its basic drawing states. The constructor settles a
 * resolution, fills the present parameters, picks multisampling and creates the device, each step
 * building on the members and settings the one before left behind. Where a device results,
 * SetUpDevice fetches its surfaces, sets states, shadows, gamma and the default viewport, and
 * shows a black frame. The texture stage methods work as a pair: SetTextureFactorBlend changes
 * stages that ResetTextureStages puts back.
 */
#include "graphics/Graphics.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/Clock.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "graphics/GfxType.h"
#include "graphics/GraphicsProbe.h"
#include "graphics/Light.h"
#include "graphics/ObjectType.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderSystem.h"
#include "graphics/RenderWindow.h"
#include "graphics/ShaderEffectPool.h"
#include "graphics/ShadowLayer.h"
#include "graphics/StaticMeshLayer.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/Viewport.h"
#include "script/GraphicsSettings.h"

namespace
{
	CGraphics* g_Graphics = nullptr;

	// The 2D draw queues hold this many objects before they grow.
	constexpr std::size_t RESERVED_2D_OBJECTS = 2048;
	// Windowed, the window's drawing area starts here on the screen.
	constexpr int WINDOW_LEFT = 30;
	constexpr int WINDOW_TOP = 30;
	constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

	// Width goes in the low 16 bits and height in the high ones, as the 2D roots take it: 1024x768
	// gives 0x03000400.
	uint32_t PackScreenSize(const CGraphicsSettings& settings)
	{
		return (static_cast<uint32_t>(settings.GetHeight()) << 16) | (static_cast<uint32_t>(settings.GetWidth()) & 0xFFFF);
	}

	// The caller passes its own __LINE__, since one written in here would log the same line for
	// every message.
	void LogGraphics(int line, const std::string& text)
	{
		CLog("graphics", line, LOG_KERNEL_RELEASE) << text << "\n";
	}
}

CGraphics* GetGraphics()
{
	return g_Graphics;
}

CGraphics::CGraphics(CRenderWindow* window, CGraphicsSettings& settings)
	: m_Window(window)
	, m_Settings(settings)
	, m_System(GetRenderSystem())
	, m_FullScreen(settings.IsFullScreen())
	, m_InterfaceRoot(PackScreenSize(settings))
	, m_TopLayerRoot(PackScreenSize(settings))
{
	m_Owned2DObjects.reserve(RESERVED_2D_OBJECTS);
	AddDeviceResource(&m_TextAtlas);
	// Set before the device exists, so code called during construction can already reach this
	// object through GetGraphics, but must not count on a device.
	g_Graphics = this;
	SDisplayModeInfo desktop;
	// Read before a full screen device can change the display mode; CreateConfiguredDevice falls
	// back to this size.
	m_System->GetAdapterDisplayMode(0, desktop);
	m_DesktopWidth = static_cast<int>(desktop.width);
	m_DesktopHeight = static_cast<int>(desktop.height);
	CLog("graphics", __LINE__, LOG_KERNEL_RELEASE) << "Direct3D Created" << std::endl;
	m_Clock.reset(CInterfaceClock::CreateClock());
	m_Clock->Start();
	// The order matters: FillPresentParameters copies the size chosen here and starts from a fresh
	// structure, so it would wipe a multisample type set earlier, and creation reads the finished
	// structure.
	ChooseResolution();
	FillPresentParameters();
	ChooseMultisampling();
	LogDeviceCreation();
	CreateDevice();
	if (m_Device)
		SetUpDevice();
}

// Instances go before the types they were made from, and the types before the texture log, so that
// the log shows what is still loaded once they are gone. The surfaces are released here while the
// device still lives; m_Device itself goes later, with the members.
CGraphics::~CGraphics()
{
	m_Clock.reset();
	DeleteDeferredObjects();
	for (CLight* light : m_Lights)
		delete light;
	for (CRenderObject* object : m_Owned2DObjects)
		delete object;
	m_Owned2DObjects.clear();
	DeleteTypes();
	ReleaseShadowMap();
	m_Viewports.clear();
	m_DefaultViewport.reset();
	CLog("graphics", __LINE__, LOG_APPLICATION_DEBUG) << "Textures still loaded when Graphics exists:\n";
	m_TextureManager.LogInfo();
	m_EffectPool.reset();
	m_BackBuffer.Reset();
	m_DepthStencil.Reset();
	// A graphics object made later may have taken the pointer over; then it is left alone.
	if (g_Graphics == this)
		g_Graphics = nullptr;
}

void CGraphics::ChooseResolution()
{
	EnumerateResolutions(m_Settings, *m_System);
	int width = m_Settings.GetWidth();
	int height = m_Settings.GetHeight();
	// A system without a screen lists no modes: any size is drawn.
	if (!m_Settings.GetResolutions().empty())
		m_Settings.FindSupportedResolution(width, height, false, width, height);
	m_ScreenWidth = width;
	m_ScreenHeight = height;
	// Compared before SetSize, which would make both sides equal and hide a correction.
	const bool changed = width != m_Settings.GetWidth() || height != m_Settings.GetHeight();
	m_Settings.SetSize(width, height);
	// A window keeps any size, but one that no display mode lists is put back at its place.
	if (m_Window == nullptr || !(changed || (!m_FullScreen && !IsListedMode(width, height))))
		return;
	if (m_FullScreen)
		m_Window->Place(0, 0, width, height);
	else
		m_Window->Place(WINDOW_LEFT, WINDOW_TOP, width, height);
	m_Window->Repaint();
}

// Needs an exact match of both width and height; an empty list of modes matches nothing.
bool CGraphics::IsListedMode(int width, int height) const
{
	for (const SDisplayMode& mode : m_Settings.GetResolutions())
		if (mode.width == width && mode.height == height)
			return true;
	return false;
}

void CGraphics::FillPresentParameters()
{
	m_PresentParameters = SPresentParameters();
	m_PresentParameters.backBufferWidth = static_cast<uint32_t>(m_ScreenWidth);
	m_PresentParameters.backBufferHeight = static_cast<uint32_t>(m_ScreenHeight);
	m_PresentParameters.windowed = !m_FullScreen;
	if (m_FullScreen)
	{
		// The rate is settled in the settings first and then read back. In a window the structure
		// keeps its initial rate.
		m_Settings.ChooseDefaultRefreshRate();
		m_PresentParameters.fullScreenRefreshRate = static_cast<uint32_t>(m_Settings.GetRefreshRate());
	}
	m_PresentParameters.backBufferFormat = FORMAT_A8R8G8B8;
	m_PresentParameters.autoDepthStencil = true;
	m_PresentParameters.autoDepthStencilFormat = FORMAT_D24S8;
	m_PresentParameters.vsync = m_Settings.IsVsync();
}

void CGraphics::ChooseMultisampling()
{
	const int requested = m_Settings.GetMultisamplingSetting();
	if (requested < 2)
	{
		LogGraphics(__LINE__, "Not using multisampling.");
		return;
	}
	// Steps down from the request to the first supported count: with 8 asked for and 4 the best
	// available, it tries 8, 7, 6 and 5, then takes 4. A request of 32 starts at 16. The
	// multisample type is the sample count itself.
	for (int samples = std::min(requested, 16); samples >= 2; --samples)
		if (GetMultisampleInfo(samples).supported)
		{
			LogGraphics(__LINE__, "Using multisampling: " + std::to_string(samples));
			m_PresentParameters.multiSampleType = static_cast<uint32_t>(samples);
			return;
		}
	LogGraphics(__LINE__, "Multisampling disabled because your graphics card doesn't have enough memory.");
}

// Logs what the settings ask for, before any attempt. The PerfHUD and debug monitor paths use
// hardware vertex processing whatever is logged here, and the full screen fall-back may still
// change size and rate.
void CGraphics::LogDeviceCreation() const
{
	const bool hardware = m_Settings.GetVertexProcessing() == CGraphicsSettings::VERTEX_PROCESSING_HARDWARE;
	std::string text = std::string("Creating device with: ") +
		(hardware ? "D3DCREATE_HARDWARE_VERTEXPROCESSING\n" : "D3DCREATE_SOFTWARE_VERTEXPROCESSING\n");
	if (m_FullScreen)
		text += "\tFullscreen=yes\n\tRefreshRate=" + std::to_string(m_PresentParameters.fullScreenRefreshRate) + "\n";
	else
		text += "\tFullscreen=no\n";
	text += "\tResolution=" + std::to_string(m_ScreenWidth) + "x" + std::to_string(m_ScreenHeight) + "\n";
	CLog("graphics", __LINE__, LOG_KERNEL_RELEASE) << SLogLines{text};
}

// Records the adapter before the attempt, so after a failure m_Adapter names the last one tried.
// Success shows in m_Device, which the constructor tests.
RenderResult CGraphics::CreateDeviceOn(uint32_t adapter, EDeviceType type, uint32_t flags)
{
	m_Adapter = adapter;
	return m_System->CreateDevice(adapter, type, flags, m_PresentParameters, m_Device);
}

// The first adapter with PerfHUD in its description is taken with the reference device type, which
// that tool needs to attach. Its result is final: a failure there doesn't go on to the configured
// adapter.
void CGraphics::CreateDevice()
{
	const uint32_t adapters = m_System->GetAdapterCount();
	for (uint32_t adapter = 0; adapter < adapters; ++adapter)
	{
		SAdapterIdentifier identifier;
		if (Failed(m_System->GetAdapterIdentifier(adapter, identifier)) || identifier.description.find("PerfHUD") == std::string::npos)
			continue;
		LogGraphics(__LINE__, "NVIDIA NVPerfHUD found... Using D3DDEVTYPE_REF.");
		const RenderResult result = CreateDeviceOn(adapter, DEVICE_REF, CREATE_HARDWARE_VERTEXPROCESSING);
		LogGraphics(__LINE__, "hr: " + std::to_string(result));
		return;
	}
	CreateConfiguredDevice();
}

void CGraphics::CreateConfiguredDevice()
{
	if (m_Settings.IsDebugMonitor())
	{
		CreateDeviceOn(1, DEVICE_HAL, CREATE_HARDWARE_VERTEXPROCESSING);
		return;
	}
	const uint32_t adapter = static_cast<uint32_t>(m_Settings.GetAdapter());
	const uint32_t flags = static_cast<uint32_t>(m_Settings.GetVertexProcessing());
	// A windowed failure ends here, because the retry only changes the display mode, which a
	// window doesn't set.
	if (!Failed(CreateDeviceOn(adapter, DEVICE_HAL, flags)) || !m_FullScreen)
		return;
	LogGraphics(__LINE__, "Failed!  Trying desktop resolution: " + std::to_string(m_DesktopWidth) + "x" + std::to_string(m_DesktopHeight) +
		"  and default refresh.");
	CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "Failed!  Trying desktop resolution and default refresh!" << std::endl;
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	int width = 0;
	int height = 0;
	m_Settings.FindSupportedResolution(m_DesktopWidth, m_DesktopHeight, true, width, height);
	// The members, the settings and the present parameters each hold the size and must agree
	// before the second attempt. The formats and the multisample type stay as they were for the
	// first.
	m_ScreenWidth = width;
	m_ScreenHeight = height;
	m_Settings.SetSize(width, height);
	m_PresentParameters.backBufferWidth = static_cast<uint32_t>(width);
	m_PresentParameters.backBufferHeight = static_cast<uint32_t>(height);
	m_PresentParameters.fullScreenRefreshRate = static_cast<uint32_t>(m_Settings.GetRefreshRate());
	CreateDeviceOn(adapter, DEVICE_HAL, flags);
}

void CGraphics::SetUpDevice()
{
	CLog("graphics", __LINE__, LOG_KERNEL_RELEASE) << "Done creating device.\n";
	// Zero means no rate was set, as in a window, and must not overwrite the configured one.
	if (m_PresentParameters.fullScreenRefreshRate != 0)
		m_Settings.SetRefreshRate(static_cast<int>(m_PresentParameters.fullScreenRefreshRate));
	m_Device->GetBackBuffer(m_BackBuffer.Receive());
	m_Device->GetDepthStencilSurface(m_DepthStencil.Receive());
	m_TextureManager.SetDevice(m_Device.get());
	SetDefaultRenderStates();
	m_EffectPool = std::make_unique<CShaderEffectPool>();
	SetUpShadows();
	// The setting's middle value, 50, gives factor 1.0, the identity ramp; 25 gives 0.5.
	SetGamma(m_Settings.GetGamma() / 50.0f);
	m_DefaultViewport = std::make_unique<CViewport>(static_cast<uint16_t>(m_ScreenWidth), static_cast<uint16_t>(m_ScreenHeight));
	SMatrix identity;
	SetIdentity(identity);
	m_Device->SetTransform(TRANSFORM_WORLD, identity);
	m_Device->SetTransform(TRANSFORM_VIEW, identity);
	// The projection and the viewport rectangle come from the default viewport, so it must be made
	// before these calls.
	m_Device->SetTransform(TRANSFORM_PROJECTION, m_DefaultViewport->GetCamera().GetProjectionMatrix());
	m_Device->SetViewport(m_DefaultViewport->GetViewportRect());
	PresentBlack();
}

void CGraphics::SetUpShadows()
{
	if (m_Settings.HasShadows())
		CreateShadowMap();
	// m_ShadowMapSupported starts out false, so when shadows weren't asked for this merely writes
	// false again. When they were, it switches the setting off if CreateShadowMap could not
	// provide the map.
	if (!m_ShadowMapSupported)
		m_Settings.SetShadows(false);
	else if (m_Settings.HasShadows())
		LogGraphics(__LINE__, "Hardware supports \"shadowmapping\", shadows enabled.");
}

// Talks to the device directly instead of through this class's Present, so the frame isn't counted
// in m_PresentedFrames.
void CGraphics::PresentBlack()
{
	m_Device->BeginScene();
	Clear();
	m_Device->EndScene();
	m_Device->Present();
	m_ScissorRect = SRect();
}

void CGraphics::Clear()
{
	m_Device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL, OPAQUE_BLACK, 1.0f, 0);
}

void CGraphics::SetDefaultRenderStates()
{
	CRenderDevice& device = *m_Device;
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	device.SetRenderState(RS_ALPHATESTENABLE, 1);
	device.SetRenderState(RS_CULLMODE, CULL_NONE);
	device.SetRenderState(RS_LIGHTING, 0);
	device.SetRenderState(RS_DITHERENABLE, 0);
	// With the greater-or-equal test, a pixel of alpha 7 is dropped and one of alpha 8 is drawn.
	device.SetRenderState(RS_ALPHAREF, 8);
	device.SetRenderState(RS_ALPHAFUNC, CMP_GREATEREQUAL);
	device.SetTextureStageState(0, TSS_TEXCOORDINDEX, 0);
	// One and zero write the source unchanged: blending is switched on but has no visible effect
	// until a draw sets other factors.
	device.SetRenderState(RS_SRCBLEND, BLEND_ONE);
	device.SetRenderState(RS_DESTBLEND, BLEND_ZERO);
	SMaterial material;
	material.diffuse = material.ambient = material.specular = SColorValue{1.0f, 1.0f, 1.0f, 1.0f};
	material.emissive = SColorValue{0.0f, 0.0f, 0.0f, 1.0f};
	material.power = 1.0f;
	device.SetMaterial(material);
	// Taken from m_Wireframe, so the wireframe switch survives a return to the default states.
	device.SetRenderState(RS_FILLMODE, m_Wireframe ? FILL_WIREFRAME : FILL_SOLID);
	device.SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
	device.SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
	// In stage 0 the current colour is the vertex's diffuse colour; in later stages it is the
	// result of the stage before.
	for (uint32_t stage = 0; stage < 4; ++stage)
	{
		device.SetTextureStageState(stage, TSS_COLORARG1, TA_TEXTURE);
		device.SetTextureStageState(stage, TSS_COLORARG2, TA_CURRENT);
		device.SetTextureStageState(stage, TSS_ALPHAARG1, TA_TEXTURE);
		device.SetTextureStageState(stage, TSS_ALPHAARG2, TA_CURRENT);
	}
	// A disabled colour operation ends the stage chain, so only stage 0 draws until a later stage
	// is switched on.
	for (uint32_t stage = 1; stage < 4; ++stage)
	{
		device.SetTextureStageState(stage, TSS_COLOROP, TOP_DISABLE);
		device.SetTextureStageState(stage, TSS_ALPHAOP, TOP_DISABLE);
	}
}

void CGraphics::SetGamma(float factor)
{
	if (!m_Device)
		return;
	factor = std::clamp(factor, 0.1f, 1.9f);
	const int64_t step = static_cast<int64_t>(factor * 65535.0f);
	SGammaRamp ramp;
	for (int64_t i = 0; i < 256; ++i)
	{
		// At factor 1.0 step is 65535 and entry i becomes i * 257, so entry 128 is 32896. At 1.9
		// step is 124516: entry 134 is 65431, and from entry 135 on the values pass 65535 and are
		// capped, where the cast to 16 bits would otherwise wrap them round to dark.
		const auto entry = static_cast<uint16_t>(std::min<int64_t>(i * step / 255, 65535));
		ramp.red[i] = ramp.green[i] = ramp.blue[i] = entry;
	}
	m_Device->SetGammaRamp(ramp);
}

void CGraphics::SetWireframe(bool wireframe)
{
	// Kept even without a device; SetDefaultRenderStates applies it once there is one.
	m_Wireframe = wireframe;
	if (m_Device)
		m_Device->SetRenderState(RS_FILLMODE, wireframe ? FILL_WIREFRAME : FILL_SOLID);
}

// Needs a device. The changes stay in force for later draws until ResetTextureStages is called.
void CGraphics::SetTextureFactorBlend(uint32_t factor, bool modulate, bool textured)
{
	CRenderDevice& device = *m_Device;
	device.SetRenderState(RS_TEXTUREFACTOR, factor);
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	device.SetTextureStageState(1, TSS_COLOROP, TOP_MODULATE);
	device.SetTextureStageState(1, TSS_ALPHAOP, TOP_DISABLE);
	device.SetTextureStageState(2, TSS_COLOROP, TOP_DISABLE);
	if (textured)
	{
		device.SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
		device.SetTextureStageState(0, TSS_COLORARG2, TA_CURRENT);
		device.SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
		device.SetTextureStageState(0, TSS_ALPHAARG2, TA_TFACTOR);
		if (modulate)
		{
			device.SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
			device.SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
		}
		// Stage 0 already uses both its colour arguments for the texture and the diffuse colour,
		// so the factor's colour joins in stage 1. Modulating with 0x80FF0000 keeps the red,
		// clears green and blue, and has stage 0 scale the texture's alpha by 128/255.
		device.SetTextureStageState(1, TSS_COLORARG1, TA_CURRENT);
		device.SetTextureStageState(1, TSS_COLORARG2, TA_TFACTOR);
		if (!modulate)
			device.SetTextureStageState(1, TSS_COLOROP, TOP_ADD);
		return;
	}
	// Without a texture, the diffuse colour takes its place and stage 0 alone combines it with the
	// factor. When adding, the alpha operation stays as the caller left it.
	device.SetTextureStageState(0, TSS_COLORARG1, TA_CURRENT);
	device.SetTextureStageState(0, TSS_COLORARG2, TA_TFACTOR);
	device.SetTextureStageState(0, TSS_ALPHAARG1, TA_CURRENT);
	device.SetTextureStageState(0, TSS_ALPHAARG2, TA_TFACTOR);
	device.SetTextureStageState(0, TSS_COLOROP, modulate ? TOP_MODULATE : TOP_ADD);
	if (modulate)
		device.SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
}

// Puts back the arguments and operations of stages 0 and 1 to the values SetDefaultRenderStates
// gives them. Otherwise the factor would go on tinting later draws and scaling their alpha.
// Blending stays on, as it is by default.
void CGraphics::ResetTextureStages()
{
	CRenderDevice& device = *m_Device;
	device.SetRenderState(RS_TEXTUREFACTOR, 0xFFFFFFFF);
	device.SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
	device.SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
	device.SetTextureStageState(0, TSS_COLORARG2, TA_CURRENT);
	device.SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
	device.SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
	device.SetTextureStageState(0, TSS_ALPHAARG2, TA_CURRENT);
	device.SetTextureStageState(1, TSS_COLORARG1, TA_TEXTURE);
	device.SetTextureStageState(1, TSS_COLORARG2, TA_CURRENT);
	device.SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
}

// The answer holds for adapter 0 in its present display mode, for a plain texture with no special
// usage.
bool CGraphics::IsTextureFormatSupported(EFormat format) const
{
	SDisplayModeInfo mode;
	m_System->GetAdapterDisplayMode(0, mode);
	return !Failed(m_System->CheckDeviceFormat(0, DEVICE_HAL, mode.format, 0, RESOURCE_TEXTURE, format));
}
