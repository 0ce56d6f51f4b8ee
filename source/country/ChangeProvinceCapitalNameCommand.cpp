/*
 * Renames a province's capital, with the name and the province id carried and looked up by the
 * base class; its validity test leaves out the base's search for duplicate names.
 */
#include "country/ChangeProvinceCapitalNameCommand.h"

#include "country/CommandFields.h"
#include "map/Province.h"
#include "script/Keywords.h"

CChangeProvinceCapitalNameCommand::CChangeProvinceCapitalNameCommand()
	: CChangeProvinceNameCommand(KEYWORD_CHANGE_PROVINCE_CAPITAL_NAME)
{
}

void CChangeProvinceCapitalNameCommand::Execute()
{
	FindNamedProvince()->SetCapital(GetName(), true);
}

CCommand* CChangeProvinceCapitalNameCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
