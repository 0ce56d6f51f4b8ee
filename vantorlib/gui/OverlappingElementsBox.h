// A row of small windows side by side in a box of fixed width: when they do not fit, the step between them
// shrinks so that they overlap; the one under the mouse is drawn on top. Its entries are a selection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/Choice.h"
#include "gui/GuiObject.h"

class CGraphics;
class CWindowHandle;
class CWindowRoot;

struct SOverlappingBoxDefinition
{
	std::string name{};
	SPoint position{};
	SPoint size;
	// 0 centre, 1 right, 2 left.
	int format = 2;
	// ParseOrientation's number; it counts once ApplyOrientation was called.
	int orientation = 0;
	// Pixels between entries that fit.
	int spacing = 1;
	// The first entry drawn over the others instead of the last.
	bool firstOnTop = false;
};

// The box owns its entries: removing one gives it back, deleting them or the box deletes them; releasing the box
// empties it and keeps the entries, without their windows, until the box goes. All entries are taken to be as wide
// as the first.
class COverlappingElementsBox : public CGuiObject
{
public:
	// The area is what the orientation refers to (the screen).
	COverlappingElementsBox(CGraphics& graphics, CGuiManager& manager, const SOverlappingBoxDefinition& definition, SPoint area,
		const CGuiType* type = nullptr);
	~COverlappingElementsBox() override;

	void AddEntries(const std::vector<CWindowHandle*>& entries);
	void AddEntry(CWindowHandle* entry, bool relayout);
	void AddEntryFirst(CWindowHandle* entry, bool relayout);
	// Neither hides nor detaches the entry's window.
	void RemoveEntry(CWindowHandle* entry, bool relayout);
	void DeleteAllEntries();
	void RemoveAllEntries();
	int GetCount() const { return m_Choice.GetCount(); }
	const SOverlappingBoxDefinition& GetDefinition() const { return m_Definition; }
	SPoint GetArea() const { return m_Area; }
	CChoice& GetChoice() { return m_Choice; }
	// Places the entries; nothing while hidden or empty.
	void Layout();
	// The top-left corner of the row's root.
	void SetPosition(SPoint position);
	// Lays the box out from its orientation's corner, the first time only.
	void ApplyOrientation();

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override;
	void Release() override;
	void DeleteOwnedHandles() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void SetRenderParent(CRenderObject* parent) override;
	void SetScope(const std::string& scope) override;
	bool Contains(const CGuiObject* object) const override;

private:
	// Hangs the entries' windows under the root in drawing order.
	void Reattach();
	SPoint Origin() const;

	SPoint m_Position;
	SPoint m_Size;
	SPoint m_Area;
	SOverlappingBoxDefinition m_Definition;
	CChoice m_Choice;
	// The entries the box held when it was released; deleted with the box.
	std::vector<std::unique_ptr<CWindowHandle>> m_Released;
	std::unique_ptr<CWindowRoot> m_Root;
	bool m_Anchored = false;
};
