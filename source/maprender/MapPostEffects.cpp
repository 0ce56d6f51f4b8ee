/*
 * Runs the drawn map through a full-screen shader pass with colour tweaks and, when switched on,
 * bloom. BeginMapTarget may redirect the map's drawing into a texture; Apply, called after the map
 * is drawn, brings the result into the frame, and copies the back buffer into that texture itself
 * when nothing was redirected. ApplySeasonColors only stores values that Apply later hands to the
 * shader. Textures are made on first need and dropped by OnLostDevice, after which OnResetDevice
 * has to restore the vertex declaration.
 */
#include "maprender/MapPostEffects.h"

#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/VertexDeclaration.h"
#include "map/Season.h"
#include "map/SeasonSettings.h"
#include "maprender/ProvinceColours.h"
#include "rules/Defines.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"

namespace
{
const char* const POST_EFFECT_FILE = "gfx/FX/posteffect.fx";
const char* const POST_EFFECT_KEY = "postfx";

bool IsPostDrawn(EMapDrawSwitch which)
{
	return CSettings::GetInstance()->GetMapRenderingOptions().GetDraw(which);
}
}

CMapPostEffects::CMapPostEffects(CGraphics& graphics)
	: m_Graphics(graphics)
{
	m_Graphics.GetEffectManager().LoadEffect(POST_EFFECT_FILE, POST_EFFECT_KEY, m_Graphics.GetDevice());
	OnResetDevice();
}

CMapPostEffects::~CMapPostEffects() = default;

bool CMapPostEffects::OnResetDevice()
{
	m_Effect = m_Graphics.GetEffectManager().GetEffectByKey(POST_EFFECT_KEY);
	if (m_Declaration)
		return true;
	// One position of two 16-bit integers per vertex, matching the corners and the stride of 4
	// bytes in DrawFullScreen.
	const SVertexElement element{0, 0, DECLTYPE_SHORT2, DECLUSAGE_POSITION, 0};
	return !Failed(m_Graphics.GetDevice()->CreateVertexDeclaration(&element, 1, m_Declaration.Receive()));
}

void CMapPostEffects::OnLostDevice()
{
	// Direct3D 9 cannot reset a device while default pool resources are alive, and a surface keeps
	// its texture alive, so both are released.
	m_BloomSurfaceA.Reset();
	m_BloomA.Reset();
	m_BloomSurfaceB.Reset();
	m_BloomB.Reset();
	m_BloomDepth.Reset();
	m_SceneCopySurface.Reset();
	m_SceneCopy.Reset();
	m_Declaration.Reset();
}

bool CMapPostEffects::CreateSceneCopy(std::uint32_t width, std::uint32_t height)
{
	if (m_SceneCopy)
		return true;
	if (Failed(m_Graphics.GetDevice()->CreateTexture(width, height, 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, m_SceneCopy.Receive())))
		return false;
	m_SceneCopySurface = CResourceRef<CSurface>(m_SceneCopy->GetSurfaceLevel(0));
	return true;
}

bool CMapPostEffects::CreateBloomTargets()
{
	if (m_BloomA && m_BloomB)
		return true;
	CRenderDevice& device = *m_Graphics.GetDevice();
	const auto width = static_cast<std::uint32_t>(m_HalfWidth);
	const auto height = static_cast<std::uint32_t>(m_HalfHeight);
	if (Failed(device.CreateTexture(width, height, 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, m_BloomA.Receive())) ||
		Failed(device.CreateTexture(width, height, 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, m_BloomB.Receive())) ||
		Failed(device.CreateDepthStencilSurface(width, height, FORMAT_D24X8, m_BloomDepth.Receive())))
	{
		// If the textures were kept after the depth buffer failed, the test at the top would
		// report success next time although the surfaces were not set.
		m_BloomA.Reset();
		m_BloomB.Reset();
		return false;
	}
	m_BloomSurfaceA = CResourceRef<CSurface>(m_BloomA->GetSurfaceLevel(0));
	m_BloomSurfaceB = CResourceRef<CSurface>(m_BloomB->GetSurfaceLevel(0));
	return true;
}

void CMapPostEffects::DrawFullScreen()
{
	// One triangle larger than the screen: its long edge runs along x + y = 2, just through (1,
	// 1), so it covers the square from -1 to 1 without a seam.
	static const std::int16_t corners[6] = {-1, -1, 3, -1, -1, 3};
	std::uint32_t passes = 0;
	m_Effect->Begin(&passes);
	m_Effect->BeginPass(0);
	m_Graphics.GetDevice()->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, corners, 4);
	m_Effect->EndPass();
	m_Effect->End();
}

// Draws the source through one technique into a half-size target, with the bloom depth buffer of
// the same size. The source must not be the target's own texture, and the caller sets the vertex
// declaration beforehand.
void CMapPostEffects::RenderInto(CSurface* target, const char* technique, CTexture* source)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	device.SetRenderTarget(0, target);
	device.SetDepthStencilSurface(m_BloomDepth.Get());
	device.SetViewport(SViewportRect{0, 0, static_cast<std::uint32_t>(m_HalfWidth), static_cast<std::uint32_t>(m_HalfHeight), 0.0f, 1.0f});
	device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);
	m_Effect->SetTechnique(technique);
	m_Effect->SetTexture(m_Effect->GetParameterByName(0, "tex0"), source);
	DrawFullScreen();
}

bool CMapPostEffects::BeginMapTarget(std::uint32_t width, std::uint32_t height)
{
	m_FrameTarget.Reset();
	// A multisampled frame is not redirected: its depth buffer could not be used together with the
	// plain scene texture.
	if (!IsPostDrawn(DRAW_POSTFX) || m_Effect == nullptr || !m_Declaration || width == 0 || height == 0 ||
		m_Graphics.GetPresentParameters().multiSampleType >= 2 || !CreateSceneCopy(width, height))
		return false;
	// CreateSceneCopy accepts an existing texture whatever size is asked, so the sizes are
	// compared here; on a mismatch the map is not redirected.
	const SSurfaceDesc scene = m_SceneCopySurface->GetDesc();
	if (scene.width != width || scene.height != height)
		return false;
	CRenderDevice& device = *m_Graphics.GetDevice();
	// The kept target also tells Apply that the map lies in the scene texture.
	device.GetRenderTarget(0, m_FrameTarget.Receive());
	if (!m_FrameTarget || Failed(device.SetRenderTarget(0, m_SceneCopySurface.Get())))
	{
		m_FrameTarget.Reset();
		return false;
	}
	device.SetViewport(SViewportRect{0, 0, width, height, 0.0f, 1.0f});
	device.Clear(0, nullptr, CLEAR_TARGET, SCENE_CLEAR_COLOUR, 1.0f, 0);
	return true;
}

void CMapPostEffects::Apply(std::uint32_t width, std::uint32_t height)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	// The map drawn into the scene texture: the frame is drawn into again, whatever the chain does.
	const CResourceRef<CSurface> frameTarget = std::move(m_FrameTarget);
	if (!IsPostDrawn(DRAW_POSTFX) || m_Effect == nullptr || !m_Declaration || width == 0 || height == 0 || !CreateSceneCopy(width, height))
	{
		// The map was drawn only into the scene texture, so it is copied over unchanged; otherwise
		// the frame would lack it.
		if (frameTarget)
		{
			device.SetRenderTarget(0, frameTarget.Get());
			device.StretchRect(m_SceneCopySurface.Get(), nullptr, frameTarget.Get(), nullptr, TEXF_NONE);
		}
		return;
	}
	CResourceRef<CSurface> backBuffer;
	CResourceRef<CSurface> depth;
	if (frameTarget)
		backBuffer = frameTarget;
	else
		device.GetRenderTarget(0, backBuffer.Receive());
	device.GetDepthStencilSurface(depth.Receive());
	m_Graphics.EndScene();
	// Without a redirected target the map is in the back buffer, while the passes below read it
	// from the scene texture.
	if (!frameTarget)
		device.StretchRect(backBuffer.Get(), nullptr, m_SceneCopySurface.Get(), nullptr, TEXF_NONE);
	device.SetVertexDeclaration(m_Declaration.Get());
	if (m_HalfWidth == 0)
	{
		m_HalfWidth = static_cast<int>(width / 2);
		m_HalfHeight = static_cast<int>(height / 2);
	}
	CShaderEffect& effect = *m_Effect;
	const auto parameter = [&](const char* name) { return effect.GetParameterByName(0, name); };
	const float halfPixel[3] = {0.5f / static_cast<float>(width), 0.5f / static_cast<float>(height), 1.0f};
	// A frame one pixel wide halves to 0, and the floor of 1 avoids dividing by it; bloom stays
	// off in that case.
	const float halfBloom[2] = {0.5f / static_cast<float>(std::max(m_HalfWidth, 1)), 0.5f / static_cast<float>(std::max(m_HalfHeight, 1))};
	effect.SetFloatArray(parameter("vHalfPixelOffset_Axis"), halfPixel, 3);
	effect.SetFloatArray(parameter("vHalfPixelOffsetBloom"), halfBloom, 2);
	effect.SetFloatArray(parameter("HSVTweak"), m_HSVTweak.data(), 3);
	effect.SetFloatArray(parameter("ColorBalance"), m_ColorBalance.data(), 3);
	effect.SetFloatArray(parameter("LevelValue"), m_LevelValue.data(), 2);
	const bool bloom = IsPostDrawn(DRAW_BLOOM) && m_HalfWidth > 0 && m_HalfHeight > 0 && CreateBloomTargets();
	if (bloom)
	{
		// A texture cannot be read while it is drawn into, so the passes alternate: scene to A, A
		// to B, B back to A. The result ends in A, which the last pass reads as tex1.
		RenderInto(m_BloomSurfaceA.Get(), "Downsample", m_SceneCopy.Get());
		RenderInto(m_BloomSurfaceB.Get(), "BloomAcross", m_BloomA.Get());
		RenderInto(m_BloomSurfaceA.Get(), "BloomDown", m_BloomB.Get());
	}
	if (bloom || frameTarget)
	{
		device.SetRenderTarget(0, backBuffer.Get());
		device.SetDepthStencilSurface(depth.Get());
		device.SetViewport(SViewportRect{0, 0, width, height, 0.0f, 1.0f});
		device.SetVertexDeclaration(m_Declaration.Get());
	}
	m_Graphics.BeginScene(false);
	// Without a turn of the hue the tweaks take the shorter way.
	const bool keepHue = m_HSVTweak[0] == 0.0f;
	effect.SetTechnique(bloom ? (keepHue ? "RestoreSceneBloomKeepHue" : "RestoreSceneBloom") : (keepHue ? "RestoreSceneKeepHue" : "RestoreScene"));
	effect.SetTexture(parameter("tex0"), m_SceneCopy.Get());
	effect.SetTexture(parameter("tex1"), bloom ? m_BloomA.Get() : nullptr);
	// The third component is 1 for the bloom passes and 0 for this last one; the pixel offsets
	// stay the same.
	const float restorePixel[3] = {halfPixel[0], halfPixel[1], 0.0f};
	effect.SetFloatArray(parameter("vHalfPixelOffset_Axis"), restorePixel, 3);
	DrawFullScreen();
}

void CMapPostEffects::ApplySeasonColors(const CSeasonSettings& season, bool desaturate, int mapMode)
{
	const CSeason::Colour& hsv = season.GetColour(CSeason::HSV_CENTER);
	const CSeason::Colour& balance = season.GetColour(CSeason::COLORBALANCE_CENTER);
	// A map without seasons has no colours to follow: it keeps the defines' rather than turning black.
	const bool seasonal = hsv[2] != 0.0f || balance[0] != 0.0f || balance[1] != 0.0f || balance[2] != 0.0f;
	// Other map modes take the defines too, with a neutral colour balance, so season colours show
	// only in the terrain and setup modes.
	if ((mapMode != MAP_MODE_TERRAIN && mapMode != MAP_MODE_SETUP) || !seasonal)
	{
		m_HSVTweak = {NGraphics::HUE, desaturate ? MENU_SATURATION : static_cast<float>(NGraphics::SATURATION), NGraphics::VALUE};
		m_ColorBalance = {1.0f, 1.0f, 1.0f};
		return;
	}
	// Desaturation replaces the saturation alone; the season's hue, value and balance still apply.
	m_HSVTweak = {hsv[0], desaturate ? MENU_SATURATION : hsv[1], hsv[2]};
	m_ColorBalance = {balance[0], balance[1], balance[2]};
}
