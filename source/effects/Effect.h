// An action of the data language, executed in a script scope: the base of every effect keyword's class and,
// at the same time, the effect list that holds the statements of a block in reading order. A tree keeps
// per-run state (the candidates of the random scope effects), so it is described and executed on the main
// thread only.
#pragma once

#include "core/FixedPoint.h"
#include "script/Persistent.h"

#include <memory>
#include <string>
#include <vector>

class CCountryTag;
class CNamedModifier;
class CScriptScope;
class CTextObject;
class CToken;

class CEffect : public CPersistent
{
public:
	CEffect() = default;
	// Deletes the whole tree below.
	~CEffect() override;
	CEffect(const CEffect&) = delete;
	CEffect& operator=(const CEffect&) = delete;

	// Every statement of the block goes to the effect factory.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The effect factory: creates the effect of the statement's key, appends it and lets it read its value or
	// block. A key that is no effect keyword is tried as a region or continent, a brigade type, then, with a
	// block, as a province number, country tag or scope word. Anything else, and a keyword given the wrong form
	// of value, is logged with file and line and skipped as that one statement.
	void ReadEffect(CScriptReader& reader, int keyword);

	// The token type of the key that created the effect: its keyword, or the key's token kind.
	int GetType() const { return m_Type; }
	void SetType(int type) { m_Type = type; }
	// The value was written "this" or "from".
	bool IsThis() const { return m_This; }
	bool IsFrom() const { return m_From; }

	// Takes the value of a statement whose value is not a block; the base ignores it.
	virtual void ReadValue(const CToken& value);
	// Runs the children in order with the same scope and flag. The flag is the event option's index, else 0.
	virtual void Execute(CScriptScope& scope, int flag);
	// The effect's own line at the indentation of depth, then each child's description behind the same
	// indentation; consecutive children of one keyword with group texts are described once, by the last.
	virtual std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag);
	// The effect's own line; pending holds the group texts of the effects merged into this one.
	virtual std::string GetText(CScriptScope& scope, const std::string& pending, int flag);
	// The short text by which consecutive effects of one keyword merge into one line; empty: no merging.
	virtual std::string GetGroupText(CScriptScope& scope);

	// Takes ownership of the child and appends it.
	void AddChild(std::unique_ptr<CEffect> child) { m_Children.push_back(std::move(child)); }
	const std::vector<std::unique_ptr<CEffect>>& GetChildren() const { return m_Children; }

	// Value readers shared by the keyword classes. "this" and "from" set their flag; a malformed number is 0.
	int ReadIntValue(const CToken& value);
	CFixedPoint ReadFixedValue(const CToken& value);
	// Only the keyword "yes" is true; "this" and "from" set their flag as well.
	bool ReadYesNoValue(const CToken& value);
	// The country database's tag for the text, "---" when unknown, without a message.
	static CCountryTag ReadTagValue(const CToken& value);
	// "this" and "from" set their flag and give "---"; otherwise the tag of the text, unchecked.
	CCountryTag ReadCountryValue(const CToken& value);
	// The named modifier; an unknown name is logged and gives null.
	static const CNamedModifier* ReadModifierValue(const CToken& value);
	// The country of a value read by ReadCountryValue: THIS and FROM of the root scope, falling back on the
	// owner of the root's province and FROM province; otherwise the tag as read.
	CCountryTag GetCountryValue(const CScriptScope& scope, const CCountryTag& tag) const;
	// The same for flags that an effect keeps of its own (a value inside its block).
	static CCountryTag ResolveCountryValue(const CScriptScope& scope, const CCountryTag& tag, bool isThis, bool isFrom);

	// The text ending in a line break; an empty text stays empty.
	static std::string Line(const std::string& text);
	// Three spaces for each level of depth.
	static std::string Indent(int depth);
	// The header of a block run in another scope: "(" + the names + "): \n".
	static std::string ScopeHeader(const std::string& names);
	// "§Y" + the scope country's name + "§W: " when the scope's country is valid and not the local player's.
	static std::string GetCountryPrefix(const CScriptScope& scope);
	// The line of the key behind the country prefix, with VALUE (coloured amount), DIRECTION ("GAIN" or
	// "LOSE"), PERC (the change of a multiplier) and WHERE (the scope's province).
	static std::string GetFixedValueText(const CScriptScope& scope, const std::string& key, CFixedPoint value);
	// The text of the key with VALUE, DIRECTION and PERC of the amount bound, without WHERE and prefix.
	static CTextObject MakeFixedValueText(const std::string& key, CFixedPoint value);
	// The same for a whole number, without PERC.
	static std::string GetIntValueText(const CScriptScope& scope, const std::string& key, int value);
	// "§G" above 0, "§R" below, "§Y" for 0.
	static const char* GetColour(int sign);
	// Colour, the absolute amount with two decimals, "§W".
	static std::string FormatFixedAmount(CFixedPoint value);
	// The name of a province, its localisation key when the game has no such province.
	static std::string GetProvinceName(int id);
	// "§Y" + the name of the scope's province + "§W".
	static std::string GetWhereText(const CScriptScope& scope);

protected:
	// Each child's description in the scope at childDepth behind the indentation of indentDepth, runs of one
	// keyword merged; the flag grows by flagStep for each child described.
	std::string DescribeChildList(CScriptScope& scope, int indentDepth, int childDepth, int flag, int flagStep);
	// Logs a problem of the statement the reader stands at, with the file and line.
	static void ReportStatement(const CScriptReader& reader, const std::string& what);
	// Logs a problem of the value being read, with the file and line of its statement while the factory reads.
	static void ReportValue(const std::string& what);

private:
	// Creates the effect of a key that is no effect keyword; false when the key names nothing.
	bool ReadFallback(CScriptReader& reader);
	// A brigade type's name as key makes the effect that raises a unit of it; false for any other key.
	bool ReadBrigade(CScriptReader& reader);
	// ReadValue with the reader known to ReportValue.
	static void ReadValueOf(CEffect& effect, const CScriptReader& reader);
	CEffect* Append(std::unique_ptr<CEffect> effect);

	std::vector<std::unique_ptr<CEffect>> m_Children;
	int m_Type = 0;
	bool m_This = false;
	bool m_From = false;
};
