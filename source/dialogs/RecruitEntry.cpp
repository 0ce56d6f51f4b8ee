/*
 * Orders one brigade in a fixed province from the right-click menu. The brigade and province are
 * kept by reference and must outlive the row, while the player's tag is read afresh for each check
 * and click.
 */
#include "dialogs/RecruitEntry.h"

#include "country/BuildUnitCommand.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "map/Province.h"
#include "rules/Brigade.h"

CRecruitEntry::CRecruitEntry(CViewContext& context, const CBrigade& brigade, const CProvince& province)
	: CRightClickEntry(context, brigade.GetLocalisedName())
	, m_Brigade(brigade)
	, m_Province(province)
{
}

bool CRecruitEntry::IsAvailable() const
{
	const CCountry* player = NCommandFields::FindCountry(GetContext().GetPlayerTag());
	return player != nullptr && player->CanBuildBrigade(m_Province, m_Brigade);
}

void CRecruitEntry::OnClick()
{
	auto command = std::make_unique<CBuildUnitCommand>(GetContext().GetPlayerTag(), &m_Brigade, CIdPair(), CIdPair(),
		m_Province.GetId());
	command->AssignIds();
	GetContext().PostCommand(std::move(command));
	GetContext().PlaySound("recruitment");
	// The base call marks the row as used, which lets the menu close.
	CRightClickEntry::OnClick();
}
