// The notice a player reads when the host removed his machine from the game: why, and a button that leaves the
// game-setup screen.
#pragma once

#include "dialogs/InfoDialog.h"

#include <functional>
#include <string>

class CRemovedFromGameDialog : public CInfoDialog
{
public:
	// The description is already localised; confirming closes the notice and runs the leave action.
	CRemovedFromGameDialog(CViewContext& context, const std::string& description, std::function<void()> leave);

	void OnAgree() override;

private:
	std::function<void()> m_Leave;
};
