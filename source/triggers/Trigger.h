// A condition of the data language, evaluated in a script scope: the base of every trigger keyword's class
// and of the blocks that hold them. Triggers are read once and then only read, also on worker threads.
#pragma once

#include "core/FixedPoint.h"
#include "core/List.h"
#include "script/Persistent.h"

#include <string>

class CCountry;
class CCountryAI;
class CCountryTag;
class CDate;
class CProvince;
class CRebelFaction;
class CScriptScope;
class CToken;

class CTrigger : public CPersistent
{
public:
	CTrigger() = default;
	// Deletes the child triggers.
	~CTrigger() override;
	CTrigger(const CTrigger&) = delete;
	CTrigger& operator=(const CTrigger&) = delete;

	// Every statement of a trigger's block goes to the trigger factory.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The trigger factory: creates the trigger of the statement's key, appends it to the children and lets
	// it read its value or its block. An unknown key is logged and its value skipped whole.
	void HandleToken(CScriptReader& reader, int keyword);

	// Whether the condition holds in the scope. The scope changes only where a scope word draws from its
	// generator.
	virtual bool Evaluate(CScriptScope& scope) const = 0;
	// Takes the value of a statement whose value is not a block; the base ignores it.
	virtual void ReadValue(const CToken& value);
	// The trigger's own tooltip line, ending in a line break, or empty.
	virtual std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const = 0;
	// A block's header line and its children's text; the base gives the children's text.
	virtual std::string GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const;
	// Tells the computer player what would make the condition hold; negated under an odd number of "not"
	// blocks. The base passes the call on to every child.
	virtual void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const;
	// Adds the trigger's conditions to total and those that hold to fulfilled.
	virtual void CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const;
	// Whether the condition reads a computer player's memory of its country (rivals, threats). The base asks its
	// children.
	virtual bool ReadsComputerMemory() const;

	// The children's lines in order, indented by depth; at depth 0 each line gets a star telling whether
	// the condition holds now, red or green by the sense it is read in.
	std::string GetChildrenTooltip(CScriptScope& scope, bool negated, int depth) const;

	// Takes ownership of the child and appends it.
	void AddChild(CTrigger* child) { m_Children.PushBack(child); }
	const CList<CTrigger*>& GetChildren() const { return m_Children; }
	int GetNumChildren() const { return m_Children.GetCount(); }

	// The value was written "this" or "from".
	bool IsThis() const { return m_This; }
	bool IsFrom() const { return m_From; }

protected:
	// True when every child holds in the scope, stopping at the first that fails.
	bool EvaluateChildren(CScriptScope& scope) const;
	// Passes the call on to every child in order.
	void AddChildrenAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const;
	// The sum of the children's counts.
	void CountChildren(CScriptScope& scope, int& fulfilled, int& total) const;

	// "   " for each level of depth.
	static std::string Indent(int depth);
	// The star before a top-level line: red when the condition fails in the sense it is read in.
	static std::string Marker(bool holds, bool negated);
	// The header of a block: the indentation, at depth 0 the block's own star, the label and ":\n", then
	// the children's lines one level deeper, described in the children's scope.
	std::string GetHeaderTooltip(CScriptScope& scope, CScriptScope& childScope, bool negated, int depth,
		const std::string& label) const;

	// Leaf lines: the key of the sense read, then the value between yellow and white.
	static std::string GetKeyedLine(const char* key, const char* negatedKey, bool negated, const std::string& value);
	// The key of the positive state when the value differs from negated, else the negative one; the line adds
	// a line break.
	static std::string GetStateKey(const char* positiveKey, const char* negativeKey, bool value, bool negated);
	static std::string GetStateLine(const char* positiveKey, const char* negativeKey, bool value, bool negated);
	// The key of the sense read, the number after a blank between yellow and white, then the localised unit.
	static std::string GetCountLine(const char* key, const char* negatedKey, bool negated, int value, const char* unitKey);
	// The localised key of the sense read.
	static std::string LocaliseSense(const char* key, const char* negatedKey, bool negated);
	// The text between the yellow and the white colour switch.
	static std::string Highlight(const std::string& text);
	// The name of the province of that id; a number that names no province shows as its localisation key.
	static std::string GetProvinceName(int id);

	// How a value written "this" or "from" names the other country: ROOT takes THIS (with the owner of the
	// root's province for a root without a real country) and the root's FROM; SCOPE the same THIS and the
	// scope's own FROM; PLAIN the root's country and FROM as they stand; CONTROLLER the root's country and
	// FROM, or where one is no real country the controller of the root's province or FROM province.
	// Any other value names the tag read.
	enum EOtherCountryRule
	{
		OTHER_ROOT,
		OTHER_SCOPE,
		OTHER_PLAIN,
		OTHER_CONTROLLER
	};
	CCountryTag ResolveOtherCountry(const CScriptScope& scope, EOtherCountryRule rule, const CCountryTag& tag) const;

	// The game's country of the tag and province of the id; null where the database or the game has none, so
	// that no id from a script is used unchecked.
	static CCountry* GetCountryOf(const CCountryTag& tag);
	static CProvince* GetProvinceOf(int id);
	// The rebel faction whose id the scope holds; null when it names none or the faction is gone.
	static const CRebelFaction* GetRebelFactionOf(const CScriptScope& scope);
	// The game's date; the null date before a game exists.
	static CDate GetGameDate();

	// Sets the THIS or FROM flag for the keywords "this" and "from"; false for any other token.
	bool ReadThisOrFrom(const CToken& value);
	// Value readers. Integer: "this" and "from" set their flag and give 0, else the decimal number the text
	// starts with (0 without digits).
	int ReadIntValue(const CToken& value);
	// The decimal number the text starts with, kept within 32 bits; 0 without digits.
	static int ReadLeadingInt(const CToken& value);
	// Only the keyword "yes" is true.
	static bool ReadYesNoValue(const CToken& value);
	static CFixedPoint ReadFixedValue(const CToken& value);
	static std::string ReadNameValue(const CToken& value);
	// "this" and "from" set their flag and give "---"; otherwise the country whose tag begins the text.
	CCountryTag ReadCountryValue(const CToken& value);

private:
	// The controller of the province of that id; "---" where the game has no such province.
	static CCountryTag GetControllerOf(int province);
	// Creates the count of provinces with a building, for a building's name with a single value; false for
	// other keys.
	bool TryBuildingCountTrigger(CScriptReader& reader);
	// Creates the share of a sub-unit type, for a type's keyword with a single value; false for other keys.
	bool TryTroopPercentTrigger(CScriptReader& reader, int keyword);
	// Creates the scope trigger of a province number, country tag or scope word; false for other keys.
	bool TryScopeTrigger(CScriptReader& reader);
	// Creates the block of a region or continent of the map, regions first; false without a map or such a group.
	bool TryProvinceGroupTrigger(CScriptReader& reader);
	void ReportUnknown(CScriptReader& reader) const;

	CList<CTrigger*> m_Children;
	bool m_This = false;
	bool m_From = false;
};
