// The exclamation marks over a view that is new to the player: a small window of the type named after the hint
// followed by "_exclamation_overlay", shown while the view it follows is shown; each mark is named after a hint
// and opens that hint's window when clicked.
#pragma once

#include "core/Mouse.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiEventHandler.h"

#include <functional>
#include <memory>
#include <string>

class CFixedWindow;
class CGuiManager;
class CGuiObject;

class CExclamationOverlay
{
public:
	static constexpr const char* SUFFIX = "_exclamation_overlay";
	static constexpr const char* WINDOW_NAME = "exclamation_overlay";

	// A click on a mark calls back with the mark's name and the overlay window.
	CExclamationOverlay(CGuiManager& gui, const std::string& hintName,
		std::function<void(const std::string& mark, CGuiObject* overlay)> onClicked);
	// The window stays the GUI manager's: DestroyWindow gives it back while the manager lives.
	~CExclamationOverlay();
	CExclamationOverlay(const CExclamationOverlay&) = delete;
	CExclamationOverlay& operator=(const CExclamationOverlay&) = delete;

	// The window made again from its type, hidden; an unknown type is logged and leaves none.
	void CreateWindow();
	void DestroyWindow();
	// Shown while active and following a visible object (moved onto it, by its type's position, when it follows its
	// position); hidden, and no longer active, otherwise.
	void Update();
	// From now on it follows the object, or stops following.
	void Follow(CGuiObject* followed, bool followPosition);
	void Forget();
	void SetActive(bool active) { m_Active = active; }
	void Show();
	void Hide();
	bool IsShown() const;
	// A click on a mark: the hint of the mark's name opens beside the overlay.
	void OnClicked(CGuiObject* mark);
	// The window rebuilt in place after its interface file was reloaded; false without a window.
	bool OnFileReload();

	const std::string& GetTypeName() const { return m_TypeName; }
	CFixedWindow* GetWindow() const { return m_Window; }
	CGuiObject* GetFollowed() const { return m_Followed; }
	bool IsActive() const { return m_Active; }

private:
	class CReload : public CFileReloadListener
	{
	public:
		CReload(std::string fileName, CExclamationOverlay& owner) : CFileReloadListener(std::move(fileName)), m_Owner(owner) {}
		bool OnReload() override { return m_Owner.OnFileReload(); }

	private:
		CExclamationOverlay& m_Owner;
	};

	void BindControls(bool connect);

	CGuiManager& m_Gui;
	std::string m_TypeName;
	CFixedWindow* m_Window = nullptr;
	CGuiObject* m_Followed = nullptr;
	bool m_Active = false;
	bool m_FollowPosition = false;
	// Where its type puts the mark on the object it follows.
	SPoint m_Offset;
	std::function<void(const std::string& mark, CGuiObject* overlay)> m_OnClicked;
	CGuiEventHandler m_Click;
	std::unique_ptr<CReload> m_Reload;
};
