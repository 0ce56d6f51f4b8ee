// The window handling the battle, naval combat and siege views share: one hidden window of a GUI type, made again
// when its file is reloaded, opened, closed and released with the view.
#pragma once

#include <string>

#include "gui/FileReloadListener.h"

class CFixedWindow;
class CViewContext;

class CBattleWindowView : public CFileReloadListener
{
public:
	~CBattleWindowView() override;
	CBattleWindowView(const CBattleWindowView&) = delete;
	CBattleWindowView& operator=(const CBattleWindowView&) = delete;

	// A new window, shown and filled again.
	bool OnReload() override;
	void Open();
	void Close();
	bool IsOpen() const;
	CFixedWindow* GetWindow() const { return m_Window; }

protected:
	// Listens to the file of the window type; the window itself is made by CreateHiddenWindow.
	CBattleWindowView(CViewContext& context, const char* windowType);
	// Makes the window and hides it; the derived view calls it once what its window connects to exists.
	void CreateHiddenWindow();
	// The new window is made: scopes and buttons.
	virtual void OnWindowCreated() {}
	// The window is about to be released for a reload.
	virtual void OnWindowReleasing() {}
	// The reloaded window is shown: fill it again.
	virtual void Refill() = 0;

	CViewContext& m_Context;
	CFixedWindow* m_Window = nullptr;

private:
	void CreateWindow();

	const char* m_WindowType;
};
