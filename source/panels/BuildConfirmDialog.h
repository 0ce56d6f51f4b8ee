// The question before a building is ordered: its name, the province, the cost and the time; agreeing posts the
// order and plays the building sound.
#pragma once

#include "dialogs/Dialog.h"

class CBuilding;

class CBuildConfirmDialog : public CDialog
{
public:
	CBuildConfirmDialog(CViewContext& context, const CBuilding& building, int provinceId);

	// Posts "constructbuilding" for the building and the province, plays "building" and finishes.
	void OnAgree() override;
	// While the province is one of the game's.
	bool IsValid() const override;

private:
	const CBuilding& m_Building;
	int m_ProvinceId;
};
