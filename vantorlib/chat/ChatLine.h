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

	// The longest message and user name a line from another machine keeps.
	static constexpr size_t MAX_FOREIGN_MESSAGE = 500;
	static constexpr size_t MAX_FOREIGN_NAME = 64;
	// For a line read from another machine: drops the colour escape bytes, with which a sender could forge
	// colours or notices of the program, and caps the texts.
	virtual void LimitForeign();

protected:
	// The text without colour escape bytes, cut to at most cap bytes.
	static std::string LimitForeignText(std::string text, size_t cap);

	CChatLine() = default;
	explicit CChatLine(std::string message);
	CChatLine(const CChatLine&) = default;

private:
	std::string m_Message;
};
