// The type "scrollbarType": a scroll bar's end buttons, slider and track (button types named by it, declared inside it
// or inside its "parent"), its geometry, range, start value, layout and range limits with their icons.
#pragma once

#include <cstdint>
#include <string>

#include "gui/GuiType.h"
#include "gui/GuiTypeDictionary.h"
#include "gui/ScrollbarDefinition.h"

class CScrollbar;

class CScrollbarType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// The scroll bar's keys and its nested "guiButtonType" and "iconType" blocks, then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Resolves the nested types among themselves, then takes every inherited key still unset from the "parent" chain
	// of scroll bar types (points count as set when both coordinates are not 0, names when not empty, numbers when
	// not 0, "horizontal" always but at -10).
	void Resolve(CTernarySearchTree& types) override;
	// Scroll bars for a window's list.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;
	CScrollbar* CreateScrollbar();

	// What the scroll bars are built with: the parts from the named types; a name that finds no type of its kind is
	// logged and leaves that part empty.
	SScrollbarDefinition GetDefinition() const;
	const std::string& GetParentName() const { return m_Parent; }
	float GetPriority() const { return m_Priority; }

private:
	bool HasEveryInheritedKey() const;
	void CopyUnsetKeys(const CScrollbarType& ancestor);
	// A type declared here, else in the "parent" type: the one beside this type where it was declared (a member of the
	// same group), else the one the manager knows.
	CGuiType* FindPartType(const std::string& name) const;
	SButtonDefinition ButtonDefinitionOf(const std::string& name) const;
	std::string SpriteOf(const std::string& name) const;
	SScrollbarLimitIcon LimitIconOf(const std::string& name) const;

	std::string m_Parent;
	std::string m_Slider;
	std::string m_Track;
	std::string m_LeftButton;
	std::string m_RightButton;
	SPoint m_Position;
	SPoint m_Size;
	SPoint m_BorderSize;
	float m_Priority = 0.0f;
	float m_MaxValue = 0.0f;
	float m_MinValue = 0.0f;
	float m_StepSize = 0.0f;
	float m_StartValue = 0.0f;
	int m_Horizontal = 0;
	bool m_Lockable = false;
	bool m_Drag = true;
	int32_t m_RangeLimitMin = 0;
	int32_t m_RangeLimitMax = 0;
	std::string m_RangeLimitMinIcon;
	std::string m_RangeLimitMaxIcon;
	bool m_UseRangeLimit = false;
	CGuiTypeDictionary m_NestedTypes;
	const CScrollbarType* m_ScopeParent = nullptr;
};
