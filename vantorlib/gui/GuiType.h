// The base of every type read from the ".gui" files: the name windows and controls are made by, the file it came
// from, the scope and the tooltips given to what is made from it.
#pragma once

#include <string>

#include "core/Mouse.h"
#include "gui/GuiKind.h"
#include "script/Persistent.h"

class CGuiManager;
class CGuiObject;
class CScene;
class CScriptReader;
class CTernarySearchTree;
class CTextEntry;

// The keyword of the statement's key. Keys that start with a digit ("3dposition", "3dButtonType") come from the
// tokenizer as numbers and are looked up by their text.
int GuiKeywordOf(const CScriptReader& reader, int keyword);

class CGuiType : public CPersistent
{
public:
	explicit CGuiType(CGuiManager& manager) : m_Manager(manager) {}

	// "name", "scope", "zel_tooltip" and "zel_tooltip_delayed" (localisation keys; a key the table lacks leaves no
	// tooltip), "dontRender" (ignored). Another key is logged with the file and line and skipped, a block whole.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Runs once after every file is read, with the dictionary of all types.
	virtual void Resolve(CTernarySearchTree& types) { (void)types; }
	virtual bool IsIcon() const { return false; }
	// A new control of the kind made from the type, which the caller registers with the manager; null when the
	// type makes none of that kind. The parent is given on to icons and nested windows; the area is what
	// orientations anchor in.
	virtual CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area);

	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }
	const std::string& GetSourceFile() const { return m_SourceFile; }
	void SetSourceFile(const std::string& file) { m_SourceFile = file; }
	const std::string& GetScope() const { return m_Scope; }
	const CTextEntry* GetTooltip() const { return m_Tooltip; }
	const CTextEntry* GetDelayedTooltip() const { return m_DelayedTooltip; }
	// Logs, with the type's file, a name the type gives ("parent", a member) that names no type of the right kind.
	void LogUnresolvedName(const std::string& what, const std::string& name) const;

protected:
	CGuiManager& GetManager() const { return m_Manager; }
	// The key's text in the settings' language; an empty key is not looked up and gives the empty text, a key
	// the table lacks gives itself.
	static std::string Localise(const std::string& key);
	// "left" 0, "right" 1, "centre" 2; any other word ("center" too) leaves the format as it was.
	static void ReadTextFormat(CScriptReader& reader, int& format);

private:
	CGuiManager& m_Manager;
	std::string m_Name;
	std::string m_SourceFile;
	std::string m_Scope;
	const CTextEntry* m_Tooltip = nullptr;
	const CTextEntry* m_DelayedTooltip = nullptr;
};
