// The type "windowType": a window's place, size and background, the types of its children nested in it, and the
// type it takes what it leaves unset from ("parent").
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/TernarySearchTree.h"
#include "gui/GuiType.h"

class C2DObject;
class CFixedWindow;

class CWindowType : public CGuiType
{
public:
	// A child the type declares, in reading order.
	struct SDeclaredChild
	{
		std::string name;
		EGuiKind kind;
	};

	explicit CWindowType(CGuiManager& manager);
	~CWindowType() override;

	static CGuiType* Make(CGuiManager& manager);

	// The window's keys and its nested child types, then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Resolves the nested types first, with the nested dictionary; takes the background's button out of the child
	// lists; takes from the "parent" chain every inherited key not set here ("size" and "position" count as set
	// when both coordinates are not 0). A chain that names a missing type or comes round again ends the walk with
	// one log line. "fullScreen" then makes the size the screen's.
	void Resolve(CTernarySearchTree& types) override;
	// Windows are the controls of this type.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;
	// The window's root hangs under the layer when one is given, else at the top of the interface.
	CFixedWindow* CreateWindow(CScene* parent, SPoint area, C2DObject* layer = nullptr);

	// A nested type, any letter case; null when there is none.
	CGuiType* FindNestedType(const std::string& name) const;
	// The type of a child: nested here, else nested in the type "parent" names.
	CGuiType* FindChildType(const std::string& name) const;
	// The names of the declared children of a kind, in reading order.
	const std::vector<std::string>& GetChildNames(EGuiKind kind) const { return m_ChildNames[kind]; }
	// Every declared child but the multi-sprite buttons, in reading order.
	const std::vector<SDeclaredChild>& GetDeclarationOrder() const { return m_DeclarationOrder; }

	const std::string& GetParentName() const { return m_Parent; }
	const std::string& GetBackground() const { return m_Background; }
	SPoint GetPosition() const { return m_Position; }
	SPoint GetSize() const { return m_Size; }
	int GetOrientation() const { return m_Orientation; }
	int GetMoveable() const { return m_Moveable; }
	bool IsClickToFront() const { return m_ClickToFront; }
	const std::string& GetUpSound() const { return m_UpSound; }
	const std::string& GetDownSound() const { return m_DownSound; }
	const std::string& GetVerticalScrollbar() const { return m_VerticalScrollbar; }
	const std::string& GetHorizontalScrollbar() const { return m_HorizontalScrollbar; }
	const std::string& GetVerticalBorder() const { return m_VerticalBorder; }
	const std::string& GetHorizontalBorder() const { return m_HorizontalBorder; }

private:
	// The nested type of the statement's block: read, kept and listed by kind.
	void ReadNestedType(CScriptReader& reader, int keyword, EGuiKind kind);
	CGuiType* CreateNestedType(CScriptReader& reader, int keyword, EGuiKind kind);
	void DropBackgroundFromLists();
	void InheritFromParents(CTernarySearchTree& types);
	bool HasEveryInheritedKey() const;
	void CopyUnsetKeys(const CWindowType& ancestor);
	void LogParentProblem(const std::string& problem, const std::string& name) const;

	std::string m_Parent;
	std::string m_Background;
	SPoint m_Position;
	SPoint m_Size;
	int m_Orientation = 0;
	int m_Moveable = 0;
	bool m_FullScreen = false;
	bool m_ClickToFront = false;
	std::string m_UpSound;
	std::string m_DownSound;
	std::string m_VerticalScrollbar;
	std::string m_HorizontalScrollbar;
	std::string m_HorizontalBorder;
	std::string m_VerticalBorder;
	std::vector<std::unique_ptr<CGuiType>> m_NestedTypes;
	CTernarySearchTree m_NestedByName;
	std::array<std::vector<std::string>, GUI_KIND_DECLARED> m_ChildNames;
	std::vector<SDeclaredChild> m_DeclarationOrder;
};
