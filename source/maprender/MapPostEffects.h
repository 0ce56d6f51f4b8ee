// The post effects of the map: the map drawn into a texture of the frame's size (or the frame copied into it), a
// bloom built at half size, and the frame written back through a hue-saturation-value tweak, a colour balance and a
// level adjustment that follow the season in the terrain view and the defines in the other map modes.
#pragma once

#include "graphics/ResourceRef.h"

#include <array>
#include <cstdint>

class CGraphics;
class CSeasonSettings;
class CShaderEffect;
class CSurface;
class CTexture;
class CVertexDeclaration;

class CMapPostEffects
{
public:
	static constexpr float MENU_SATURATION = 0.1f;
	// The colour the map's texture starts each frame with, as the frame itself is cleared.
	static constexpr std::uint32_t SCENE_CLEAR_COLOUR = 0xFF000000;

	explicit CMapPostEffects(CGraphics& graphics);
	~CMapPostEffects();
	CMapPostEffects(const CMapPostEffects&) = delete;
	CMapPostEffects& operator=(const CMapPostEffects&) = delete;

	// Before the map is drawn: when the chain will run, the map is drawn straight into the chain's texture of the
	// frame's size, cleared black, instead of the frame, which saves copying the frame; a multisampled frame is still
	// drawn and copied. True when the texture became the target.
	bool BeginMapTarget(std::uint32_t width, std::uint32_t height);
	// The chain over the whole frame of that size, when "draw_postfx" is on; with "draw_bloom" the bloom too. The
	// frame is drawn back into the target the map's texture stood in for.
	void Apply(std::uint32_t width, std::uint32_t height);
	// The season's hue, saturation, value and colour balance in map modes 0 and 13, the defines' in the others;
	// the saturation 0.1 while the desaturate flag is set (the in-game menu is open).
	void ApplySeasonColors(const CSeasonSettings& season, bool desaturate, int mapMode);

	void SetHSVTweak(float hue, float saturation, float value) { m_HSVTweak = {hue, saturation, value}; }
	void SetColorBalance(float red, float green, float blue) { m_ColorBalance = {red, green, blue}; }
	void SetLevelValue(float low, float high) { m_LevelValue = {low, high}; }
	const std::array<float, 3>& GetHSVTweak() const { return m_HSVTweak; }
	const std::array<float, 3>& GetColorBalance() const { return m_ColorBalance; }
	const std::array<float, 2>& GetLevelValue() const { return m_LevelValue; }
	// Half the first frame's size, kept for the program's life; 0 before the first run.
	int GetHalfWidth() const { return m_HalfWidth; }
	int GetHalfHeight() const { return m_HalfHeight; }

	// The render targets go with the device; the chain makes them again on its next run.
	void OnLostDevice();
	bool OnResetDevice();

private:
	bool CreateSceneCopy(std::uint32_t width, std::uint32_t height);
	bool CreateBloomTargets();
	// Draws the full-screen triangle into the target with the technique, reading the texture as tex0.
	void RenderInto(CSurface* target, const char* technique, CTexture* source);
	void DrawFullScreen();

	CGraphics& m_Graphics;
	CShaderEffect* m_Effect = nullptr;
	CResourceRef<CVertexDeclaration> m_Declaration;
	CResourceRef<CTexture> m_SceneCopy;
	CResourceRef<CSurface> m_SceneCopySurface;
	CResourceRef<CTexture> m_BloomA;
	CResourceRef<CSurface> m_BloomSurfaceA;
	CResourceRef<CTexture> m_BloomB;
	CResourceRef<CSurface> m_BloomSurfaceB;
	CResourceRef<CSurface> m_BloomDepth;
	// The frame's target while the map is drawn into the scene texture; null otherwise.
	CResourceRef<CSurface> m_FrameTarget;
	std::array<float, 3> m_HSVTweak = {0.0f, 0.8f, 1.0f};
	std::array<float, 3> m_ColorBalance = {1.1f, 1.0f, 1.0f};
	std::array<float, 2> m_LevelValue = {0.035f, 0.85f};
	int m_HalfWidth = 0;
	int m_HalfHeight = 0;
};
