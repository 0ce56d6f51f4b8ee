// "chatmessage": one chat line delivered to a chat buffer on every machine of a game.
#pragma once

#include "network/Command.h"
#include "script/ObjectRef.h"

#include <memory>

class CChatBuffer;
class CChatLine;

class CChatMessageCommand : public CCommand
{
public:
	CChatMessageCommand();
	// Takes the line; an absent buffer gives the empty reference.
	CChatMessageCommand(std::unique_ptr<CChatLine> line, const CChatBuffer* buffer);
	// For the buffer of that fixed id on every machine, whether or not this machine has it now.
	CChatMessageCommand(std::unique_ptr<CChatLine> line, const CIdPair& buffer);
	CChatMessageCommand(const CChatMessageCommand& other);
	~CChatMessageCommand() override;

	// The base members, "chatbuffer" as an id block, then the line under its kind's keyword.
	void WriteMembers(CScriptWriter& writer) const override;
	// A line read here came from another machine and is limited as such.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The buffer takes a copy of the line; without buffer or line nothing happens.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// Whether the command carries a line and the named buffer exists on this machine.
	bool IsValid() const override;
	// The line passes the buffer's sender check, when it has one; a command without line or buffer never does.
	bool IsAllowedFrom(int32_t machine) const override;

	const CChatLine* GetLine() const { return m_Line.get(); }
	const CObjectRef& GetBuffer() const { return m_Buffer; }

private:
	CChatBuffer* FindBuffer() const;

	CObjectRef m_Buffer;
	std::unique_ptr<CChatLine> m_Line;
};
