// A player of a multiplayer game in the outliner: the name and the flag and name of the country played; a click
// selects that country's capital and looks at it.
#pragma once

#include "panels/OutlinerEntry.h"

class CPlayerInfo;

class COutlinerPlayerEntry : public COutlinerEntry
{
public:
	COutlinerPlayerEntry(CViewContext& context, const CPlayerInfo& player);

	void Update() override;
	int GetCategory() const override { return 13; }
	// The player's name.
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	// The player's machine.
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_MachineId)); }
	void OnClick() override;

	// "@", the tag's letters, a blank and the country's name.
	static std::string MakePlayerText(const CPlayerInfo& player);

private:
	// The game's record of the player on this row's machine; null once the player left.
	const CPlayerInfo* FindPlayer() const;

	int32_t m_MachineId;
};
