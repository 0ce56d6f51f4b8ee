// One line of chat as it travels inside commands: its message, and by kind its sender, receivers
// and country. The base of the four kinds of line.
#pragma once

#include "script/Persistent.h"

#include <memory>
#include <string>

class CChatLine : public CPersistent
{
public:
	~CChatLine() override = default;

	// "message" as a quoted string.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The kind's keyword, under which commands write the line.
	virtual int GetType() const = 0;
	virtual std::unique_ptr<CChatLine> Clone() const = 0;
	// The text shown for the line.
	virtual std::string GetText() const { return m_Message; }

	const std::string& GetMessage() const { return m_Message; }

protected:
	CChatLine() = default;
	explicit CChatLine(std::string message);
	CChatLine(const CChatLine&) = default;

private:
	std::string m_Message;
};
