/*
 * Asks the player to confirm a building and posts the construction command on agreement. The
 * province is kept by id and looked up again in IsValid, while the building is kept by reference
 * and must outlive the dialog.
 */
#include "panels/BuildConfirmDialog.h"

#include "core/FixedPoint.h"
#include "core/StringUtils.h"
#include "country/CommandFields.h"
#include "country/ConstructBuildingCommand.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/Localise.h"

#include <memory>

CBuildConfirmDialog::CBuildConfirmDialog(CViewContext& context, const CBuilding& building, int provinceId)
	: CDialog(context, "DefaultConfirm")
	, m_Building(building)
	, m_ProvinceId(provinceId)
{
	const CProvince* province = NCommandFields::FindProvince(provinceId);
	const CCountry* country = context.GetPlayerTag().GetCountry();
	SetTitle(Localise("CONFIRMBUILDTITLE"));
	// An unknown province leaves its name blank, and without a player country the cost and time
	// are left out.
	std::string text = Localise2("CONFIRMBUILDTEXTLEDGER", "BUILDING", building.GetLocalisedName(), "PROVINCE",
		province != nullptr ? province->GetName() : std::string());
	if (country != nullptr)
		text += " \n" + Localise2("BUILDING_COST", "AMOUNT", FixedPointToDisplayString(country->GetBuildingCost(building), 2), "TIME",
			IntToString(country->GetBuildingTime(building)));
	SetDescription(text);
}

void CBuildConfirmDialog::OnAgree()
{
	// The command is handed over before Finish, which ends the dialog.
	GetContext().PostCommand(std::make_unique<CConstructBuildingCommand>(&m_Building, m_ProvinceId));
	GetContext().PlaySound("building");
	Finish();
}

bool CBuildConfirmDialog::IsValid() const
{
	return NCommandFields::FindProvince(m_ProvinceId) != nullptr;
}
