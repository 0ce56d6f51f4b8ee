// A country offers to sell the player one of its provinces: which one and at what price.
#pragma once

#include "dialogs/DiplomaticRequestDialog.h"

class CSellProvAction;

class CSellProvinceDialog : public CDiplomaticRequestDialog
{
public:
	CSellProvinceDialog(CViewContext& context, const CSellProvAction& action);
};
