// The question before a unit is disbanded: agreeing posts the order, and the question goes once the unit is gone.
#pragma once

#include "dialogs/Dialog.h"
#include "script/ObjectRef.h"

class CUnit;

class CDisbandConfirmDialog : public CDialog
{
public:
	// A dialog for a unit that is gone is invalid from the start.
	CDisbandConfirmDialog(CViewContext& context, const CUnit* unit);

	void OnAgree() override;
	bool IsValid() const override;

private:
	CObjectRef m_Unit;
};
