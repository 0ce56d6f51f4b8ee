// The command that has every machine write its autosave at the same tick (start set), or forget the
// request (start clear).
#pragma once

#include "network/Command.h"

class CDoAutosaveCommand : public CCommand
{
public:
	CDoAutosaveCommand();
	explicit CDoAutosaveCommand(bool start);
	CDoAutosaveCommand(const CDoAutosaveCommand& other) = default;

	// After the base keys: "start".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host asks for autosaves.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	bool m_Start = false;
};
