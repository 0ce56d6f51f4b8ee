// The player's switches of the 3D map, the "mapRenderingOptions" block of the settings file, and the render flags the map draws by.
#pragma once

#include "script/Persistent.h"

#include <cstdint>

enum ERenderFlag : std::uint32_t
{
	RENDER_BORDERS = 0x2,
	RENDER_TEXT = 0x8,
	RENDER_OVERLAY = 0x10,
	RENDER_OBJECTS = 0x20,
	RENDER_MAPOBJECTS = 0x40,
	RENDER_RIVERS = 0x80,
	RENDER_WATER = 0x100,
	RENDER_WATERBORDERS = 0x200,
	RENDER_EFFECTS = 0x400,
	RENDER_LINES = 0x01000000,
	RENDER_INFO = 0x02000000,
};

enum EMapDrawSwitch
{
	DRAW_TERRAIN = 0,
	DRAW_WATER,
	DRAW_BORDERS,
	DRAW_TREES,
	DRAW_RIVERS,
	DRAW_POSTFX,
	DRAW_SKY,
	DRAW_BLOOM,
	DRAW_TOOLTIPS,
	DRAW_HIRES_TERRAIN,
	DRAW_SWITCH_COUNT,
};

class CMapRenderingOptions : public CPersistent
{
public:
	CMapRenderingOptions();

	bool GetDraw(EMapDrawSwitch which) const { return m_Draw[which]; }
	void SetDraw(EMapDrawSwitch which, bool on) { m_Draw[which] = on; }

	// Switches the bits of the render flags.
	void ToggleRenderFlags(std::uint32_t bits) { m_RenderFlags ^= bits; }
	// The render flags the map draws by: those set and allowed.
	std::uint32_t GetRenderFlags() const { return m_RenderFlags & m_AllowedFlags; }
	void SetAllowedFlags(std::uint32_t flags) { m_AllowedFlags = flags; }
	// Whether the bits are switched on, allowed or not: the developer's switches above the map's own flags.
	bool IsRenderFlagSet(std::uint32_t bits) const { return (m_RenderFlags & bits) == bits; }
	void SetMapObjects(bool on) { m_MapObjects = on; }
	bool HasMapObjects() const { return m_MapObjects; }

	// The flag bit of a name the console's "render" command takes ("BORDERS", ...), or 0.
	static std::uint32_t GetRenderFlagByName(const char* name);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override;

private:
	bool m_Draw[DRAW_SWITCH_COUNT];
	std::uint32_t m_RenderFlags = 0xFFFF;
	std::uint32_t m_AllowedFlags = 0xFFFF;
	bool m_MapObjects = true;
};
