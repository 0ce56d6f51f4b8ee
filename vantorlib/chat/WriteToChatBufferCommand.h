// "writetochatbuffer": a plain notice written into a chat buffer's text display on every machine.
#pragma once

#include "network/Command.h"
#include "script/ObjectRef.h"

#include <string>

class CChatBuffer;

class CWriteToChatBufferCommand : public CCommand
{
public:
	CWriteToChatBufferCommand();
	CWriteToChatBufferCommand(const CChatBuffer* buffer, std::string text, std::string user);

	// "chatbuffer", "chattext" and "user", then the base members.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Appends "user> text" to the buffer's display.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// Whether the named buffer exists on this machine.
	bool IsValid() const override;

private:
	CChatBuffer* FindBuffer() const;

	CObjectRef m_Buffer;
	std::string m_Text;
	std::string m_User;
};
