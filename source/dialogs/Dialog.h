// A popup that asks the player one thing: its window from a dialog type, the agree and decline buttons routed to
// two operations, and whether it is still wanted; the state's popup list deletes it once it is not.
#pragma once

#include <string>

#include "core/Mouse.h"
#include "dialogs/GuiHandler.h"
#include "gui/GuiMemberCallback.h"

class CCountryTag;
class CDialogWindow;
class CGuiControl;
class CViewContext;

class CDialog : public CGuiHandler
{
public:
	// Makes and shows the window of the dialog type of that name; a missing type leaves a dialog without window,
	// which is logged and does nothing.
	CDialog(CViewContext& context, const std::string& windowTypeName);
	// Disconnects the buttons and releases the window to the GUI manager.
	~CDialog() override;
	CDialog(const CDialog&) = delete;
	CDialog& operator=(const CDialog&) = delete;

	// Valid and not finished; the validity is asked first, every time.
	bool IsActive() const override;
	virtual void OnAgree() { Finish(); }
	virtual void OnDecline() { Finish(); }
	// A pure question too: a dialog that answers by itself does so in its step of the frame.
	virtual bool IsValid() const { return true; }
	virtual void SetPosition(SPoint position);
	virtual void BringToFront();
	virtual SPoint GetPosition() const;
	// The window's own show and hide, without the shields' and stars' rules of the dialog window.
	virtual void Show();
	virtual void Hide();
	virtual void SetTitle(const std::string& text);
	virtual void SetDescription(const std::string& text);

	void Finish() { m_Finished = true; }
	bool IsFinished() const { return m_Finished; }
	// The shields without their stars.
	void SetLeftShield(const CCountryTag& country);
	void SetRightShield(const CCountryTag& country);
	CGuiControl* GetAgreeButton() const;
	CGuiControl* GetDeclineButton() const;
	CDialogWindow* GetWindow() const { return m_Window; }
	// A new window of the dialog type of that name takes the place of the old one, shown and with its buttons
	// connected; when the type makes none, the old window stays and the answer is false.
	bool ReplaceWindow(const std::string& windowTypeName);
	CViewContext& GetContext() const { return m_Context; }

private:
	void ShowAndConnect();
	void ReleaseWindow();

	CDialogWindow* m_Window = nullptr;
	CViewContext& m_Context;
	CGuiMemberCallback<CDialog> m_AgreeCallback;
	CGuiMemberCallback<CDialog> m_DeclineCallback;
	bool m_Finished = false;
};
