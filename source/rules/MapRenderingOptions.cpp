/*
 * Holds the map's draw switches, writes them as one boolean per keyword and reads them back by
 * finding the keyword in the same table, whose order must match EMapDrawSwitch. The render flags
 * are not written; PostRead only sets their map objects bit from m_MapObjects.
 */
#include "rules/MapRenderingOptions.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstring>

namespace
{
// The keys of the switches, in the order they are written.
const int DRAW_KEYS[DRAW_SWITCH_COUNT] = {KEYWORD_DRAW_TERRAIN, KEYWORD_DRAW_WATER, KEYWORD_DRAW_BORDERS,
	KEYWORD_DRAW_TREES, KEYWORD_DRAW_RIVERS, KEYWORD_DRAW_POSTFX, KEYWORD_DRAW_SKY, KEYWORD_DRAW_BLOOM,
	KEYWORD_DRAW_TOOLTIPS, KEYWORD_DRAW_HIRES_TERRAIN};

struct SRenderFlagName
{
	const char* name;
	std::uint32_t bit;
};

// RENDER_LINES and RENDER_INFO have no name here, so a lookup cannot reach them.
const SRenderFlagName RENDER_FLAG_NAMES[] = {{"BORDERS", RENDER_BORDERS}, {"TEXT", RENDER_TEXT},
	{"OVERLAY", RENDER_OVERLAY}, {"OBJECTS", RENDER_OBJECTS}, {"MAPOBJECTS", RENDER_MAPOBJECTS},
	{"RIVERS", RENDER_RIVERS}, {"WATER", RENDER_WATER}, {"WATERBORDERS", RENDER_WATERBORDERS},
	{"EFFECTS", RENDER_EFFECTS}};
}

CMapRenderingOptions::CMapRenderingOptions()
{
	for (bool& draw : m_Draw)
		draw = true;
	m_Draw[DRAW_HIRES_TERRAIN] = false;
}

std::uint32_t CMapRenderingOptions::GetRenderFlagByName(const char* name)
{
	for (const SRenderFlagName& flag : RENDER_FLAG_NAMES)
	{
		if (std::strcmp(flag.name, name) == 0)
			return flag.bit;
	}
	// Toggling 0 changes nothing, but IsRenderFlagSet(0) is true, so a caller has to test for an
	// unknown name first.
	return 0;
}

void CMapRenderingOptions::WriteMembers(CScriptWriter& writer) const
{
	for (int i = 0; i < DRAW_SWITCH_COUNT; ++i)
		writer.WriteBool(DRAW_KEYS[i], m_Draw[i]);
}

void CMapRenderingOptions::ReadMember(CScriptReader& reader, int keyword)
{
	for (int i = 0; i < DRAW_SWITCH_COUNT; ++i)
	{
		if (DRAW_KEYS[i] == keyword)
		{
			reader.ReadBool(m_Draw[i]);
			return;
		}
	}
	CPersistent::ReadMember(reader, keyword);
}

void CMapRenderingOptions::PostRead()
{
	// With m_MapObjects off, flags of 0xFFFF become 0xFFBF.
	if (m_MapObjects)
		m_RenderFlags |= RENDER_MAPOBJECTS;
	else
		m_RenderFlags &= ~std::uint32_t(RENDER_MAPOBJECTS);
}
