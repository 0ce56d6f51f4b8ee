// The command that carries a diplomatic action to every machine: it sends the diplomat of a new request, runs the
// action, keeps a request open until its answer and queues a copy for the country that has to see it.
#pragma once

#include "network/Command.h"

#include <memory>

class CDiplomaticAction;

class CDiplomaticActionCommand : public CCommand
{
public:
	// Holds the shared placeholder: the prototype, and the command a reader fills.
	CDiplomaticActionCommand();
	explicit CDiplomaticActionCommand(std::unique_ptr<CDiplomaticAction> action);
	CDiplomaticActionCommand(const CDiplomaticActionCommand& other);
	~CDiplomaticActionCommand() override;

	// The command's own keys, then the action as a block under its keyword; a placeholder writes no block.
	void WriteMembers(CScriptWriter& writer) const override;
	// The first action keyword met reads its block; an unknown one leaves the placeholder, and a second action is
	// skipped. Every other key is the command's own.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// On every machine: a new request sends the original country's diplomat (a call to arms sends none), the action
	// runs, a request stays open for its answer and a copy goes to the country that has to see it.
	void Execute() override;
	// The action's keyword.
	int GetCountedKind() const override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// The tags name real countries, the original country and the recipient own provinces, a new request finds no
	// diplomat of the original country on its way to the recipient, an answer answers an open request with the
	// same terms, and the action's rules allow it.
	bool IsValid() const override;
	// A new request or one-way action from a machine that leads the original country (and the actor); an answer
	// from one that leads the recipient.
	bool IsAllowedFrom(int32_t machine) const override;

	const CDiplomaticAction& GetAction() const { return *m_Action; }

private:
	void SetAction(CDiplomaticAction* action);
	// Sends the diplomat and stamps its arrival from the later of the action's date and today, so that no date
	// written in the past lets requests follow each other faster.
	void SendDiplomat() const;
	// Queues a copy with the recipient of a request or the actor of an answer.
	void Deliver() const;

	// Owned, except the shared placeholder.
	CDiplomaticAction* m_Action;
};
