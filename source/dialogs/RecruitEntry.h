// The right-click menu's row that raises one brigade of a template in the province for the player's country.
#pragma once

#include "dialogs/RightClickEntry.h"

class CBrigade;
class CProvince;

class CRecruitEntry : public CRightClickEntry
{
public:
	CRecruitEntry(CViewContext& context, const CBrigade& brigade, const CProvince& province);

	// Whether the player's country can build the brigade in the province now.
	bool IsAvailable() const override;
	// Posts one "buildunit" under two fresh ids of this machine, with the recruitment sound.
	void OnClick() override;

	const CBrigade& GetBrigade() const { return m_Brigade; }

private:
	const CBrigade& m_Brigade;
	const CProvince& m_Province;
};
