/*
 * Keeps the map's colours, its draw flags, the names over the lands and the menubar's marked
 * button in step with one current mode. Every change of mode runs through ShowMode, which looks up
 * the secondary mode in the MODES table; the names are set apart from it by SetDisplayMode, so
 * callers can leave them alone. The peace view stores the mode and the names it replaces and puts
 * both back on leaving.
 */
#include "application/MapModeControls.h"

#include "application/IdlerMap.h"
#include "core/Log.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapLabels.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"

#include <cstring>
#include <string>

// Mode 15 is listed twice so that two console names reach it; a search by number finds the first
// of the two rows.
const CMapModeControls::SMode CMapModeControls::MODES[MODE_COUNT] = {
	{0, nullptr, "mapmode_1", 1, 0},
	{1, "political", "mapmode_2", 1, 0},
	{2, "diplomacy", "mapmode_3", 2, 0},
	{3, "region", "mapmode_4", 3, 0},
	{4, "culture", "mapmode_5", 5, 1},
	{5, "revolt", "mapmode_6", 0, 0},
	{6, "economy", "mapmode_7", 0, 0},
	{7, "manpower", "mapmode_8", 0, 0},
	{8, "fortlevel", "mapmode_9", 0, 0},
	{9, "supplylimit", "mapmode_10", 0, 0},
	{10, "recruiting", nullptr, 0, 0},
	{11, nullptr, "MP_players_mapmode_button", 0, 2},
	{15, "cityneighbors", nullptr, 0, -1},
	{15, "city", nullptr, 0, -1},
	{16, "climate", nullptr, 0, -1},
	{17, "navalrange", nullptr, 0, -1},
	{18, "ownerarea", nullptr, 0, -1},
	{19, "winter", nullptr, 0, -1},
	{PEACE_MODE, nullptr, nullptr, 4, 0},
};

const CMapModeControls::SMode* CMapModeControls::FindMode(int mode)
{
	for (const SMode& entry : MODES)
	{
		if (entry.mode == mode)
			return &entry;
	}
	return nullptr;
}

const CMapModeControls::SMode* CMapModeControls::FindConsoleMode(const char* name)
{
	for (const SMode& entry : MODES)
	{
		if (entry.consoleName != nullptr && std::strcmp(entry.consoleName, name) == 0)
			return &entry;
	}
	return nullptr;
}

int CMapModeControls::GetSecondaryMode(int mode)
{
	const SMode* entry = FindMode(mode);
	return entry != nullptr ? entry->secondaryMode : 0;
}

CMapModeControls::CMapModeControls(CIdlerMap* map, CFixedWindow* menubar)
	: m_Map(map)
	, m_Menubar(menubar)
{
}

void CMapModeControls::ShowMode(int mode, unsigned flags)
{
	// The mode is recorded even without a map, so GetMapMode and the buttons still follow the
	// selection.
	m_Mode = mode;
	m_SecondaryMode = GetSecondaryMode(mode);
	CSettings::GetInstance()->GetMapRenderingOptions().SetAllowedFlags(flags);
	if (m_Map != nullptr)
	{
		if (!m_Map->SetMapMode(mode))
			CLog("mapmodes", __LINE__, LOG_GRAPHICS) << m_Map->GetMap().GetError() << std::endl;
		m_Map->GetMap().SetSecondaryColorMode(m_SecondaryMode);
	}
	UpdateMapModeButtons(mode);
}

void CMapModeControls::SelectMapMode(int mode)
{
	// MODE_FLAGS is ALL_FLAGS without the bits 0x40 and 0x04; only mode 0 gets them all.
	ShowMode(mode, mode == 0 ? ALL_FLAGS : MODE_FLAGS);
}

void CMapModeControls::OnMapModeButton(const SMode& mode)
{
	ShowMode(mode.mode, mode.mode == 0 ? ALL_FLAGS : MODE_FLAGS);
	SetDisplayMode(mode.displayMode);
}

void CMapModeControls::SetPeaceMapMode(bool enter)
{
	if (enter)
	{
		// Saved before ShowMode overwrites m_Mode. Entering again while in the peace view must not
		// store PEACE_MODE, or the mode to return to would be lost.
		if (m_Mode != PEACE_MODE)
		{
			m_PeaceReturnMode = m_Mode;
			m_PeaceReturnDisplay = GetDisplayMode();
		}
		ShowMode(PEACE_MODE, MODE_FLAGS);
		SetDisplayMode(0);
		return;
	}
	// PEACE_MODE here means nothing is remembered, so leaving without having entered changes
	// nothing.
	if (m_PeaceReturnMode == PEACE_MODE)
		return;
	SelectMapMode(m_PeaceReturnMode);
	SetDisplayMode(m_PeaceReturnDisplay);
	m_PeaceReturnMode = PEACE_MODE;
}

void CMapModeControls::RefreshMapMode()
{
	const SMode* mode = FindMode(m_Mode);
	// Modes above 11, the peace view's among them, fall back to mode 0 with its names.
	if (mode != nullptr && m_Mode <= 11)
	{
		OnMapModeButton(*mode);
		return;
	}
	SelectMapMode(0);
	SetDisplayMode(0);
}

void CMapModeControls::UpdateMapModeButtons(int mode)
{
	if (m_Menubar == nullptr)
		return;
	for (int n = 1; n <= MARKED_BUTTONS; ++n)
	{
		// Mode 3 marks "mapmode_4"; a mode of 12 or more marks none of them.
		if (auto* button = dynamic_cast<CGuiButton*>(m_Menubar->FindChild("mapmode_" + std::to_string(n))))
			button->SetFrame(n - 1 == mode ? 2 : 1);
	}
}

void CMapModeControls::SetMenubar(CFixedWindow* menubar)
{
	m_Menubar = menubar;
	UpdateMapModeButtons(m_Mode);
}

void CMapModeControls::SetDisplayMode(int displayMode)
{
	// This goes to the graphical map's own mode, the one GetDisplayMode reads back from the
	// labels, not to the CIdlerMap mode that ShowMode sets.
	if (m_Map != nullptr && displayMode >= 0)
		m_Map->GetMap().SetMapMode(displayMode);
}

int CMapModeControls::GetDisplayMode() const
{
	return m_Map != nullptr ? m_Map->GetMap().GetLabels().GetMapMode() : 0;
}
