// The action that stands for no action: what a command holds before it reads its action, and what an unknown action
// keyword reads into. It does nothing and answers nothing.
#pragma once

#include "diplomacy/DiplomaticAction.h"

class CPlaceholderAction : public CDiplomaticAction
{
public:
	CPlaceholderAction() = default;

	// The one instance the whole run shares; no holder deletes it.
	static CPlaceholderAction& GetShared();
	static bool IsShared(const CDiplomaticAction* action) { return action == &GetShared(); }

	void Execute() override {}
	std::string GetTitle() const override { return m_Title; }
	std::string GetTooltip() const override { return std::string(); }
	std::string GetDescription() const override { return std::string(); }
	bool CheckRules() const override { return false; }
	bool CanSend() const override { return false; }
	int GetType() const override { return 0; }
	std::unique_ptr<CDiplomaticAction> Clone() const override { return std::make_unique<CPlaceholderAction>(); }
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return false; }
	void ShowRequest(CIdlerServices&) const override {}
	const char* GetNameKey() const override { return ""; }

private:
	std::string m_Title;
};
