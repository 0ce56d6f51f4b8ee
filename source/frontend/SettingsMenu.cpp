/*
 * Runs the settings window on a working copy of the settings. The constructor creates the window,
 * binds its buttons and finds its sliders; InitControls copies the settings in force into members
 * and controls. The Step methods change only those members and the texts shown, and Apply writes
 * everything back and saves it. Display mode, refresh rate, multisampling and language are stored
 * apart from the rest because they ask for a restart. Dragging the gamma slider changes the
 * picture at once, through OnChanged.
 */
#include "frontend/SettingsMenu.h"

#include "core/Log.h"
#include "core/TextAttributes.h"
#include "dialogs/HintManager.h"
#include "gamestate/IdlerServices.h"
#include "graphics/Graphics.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/Scrollbar.h"
#include "gui/TextBox.h"
#include "rules/Localise.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace
{
constexpr const char* SETTINGS_GAME_TAB = "menu_settings_GAME";
constexpr const char* SETTINGS_AUDIO_TAB = "menu_settings_AUDIO";
constexpr const char* SETTINGS_CONTROLS_TAB = "menu_settings_CONTROLS";
constexpr float SETTINGS_GAMMA_SCALE = 50.0f;
// The lowest speeds Apply stores, even when a slider stands at 0.
constexpr float SETTINGS_MIN_SCROLL_SPEED = 5.0f;
constexpr float SETTINGS_MIN_ZOOM_SPEED = 1.0f;

// The volume sliders and the settings they move, in the order of the backups.
const struct
{
	const char* slider;
	float (CSystemSettings::*get)() const;
	void (CSystemSettings::*set)(float);
} SETTINGS_VOLUMES[] = {
	{"mastervolume_slider", &CSystemSettings::GetMasterVolume, &CSystemSettings::SetMasterVolume},
	{"effectvolume_slider", &CSystemSettings::GetSoundFxVolume, &CSystemSettings::SetSoundFxVolume},
	{"musicvolume_slider", &CSystemSettings::GetMusicVolume, &CSystemSettings::SetMusicVolume},
	{"ambient_slider", &CSystemSettings::GetAmbientVolume, &CSystemSettings::SetAmbientVolume},
};

// The volumes are read and set through these two only: with UBSan's bounds check, g++ 12 compiles a call through a
// member pointer read straight from the constant array wrongly (it reports a wild index out of bounds, and run on
// past the report the call jumps through a wild address); std::invoke reads the member pointer first.
float VolumeSetting(const CSystemSettings& settings, std::size_t index)
{
	return std::invoke(SETTINGS_VOLUMES[index].get, settings);
}

void SetVolumeSetting(CSystemSettings& settings, std::size_t index, float volume)
{
	std::invoke(SETTINGS_VOLUMES[index].set, settings, volume);
}

int WrapSetting(int value, int count)
{
	// The remainder of a negative number is negative or 0 in C++, so the count is added before a
	// second remainder: for a count of 5, -1 gives -1 + 5 = 4, while 5 gives 0. The count must not
	// be 0.
	return ((value % count) + count) % count;
}

float GammaOfSlider(const CScrollbar* slider)
{
	// Without a slider the stored gamma is used, so Apply writes back the value that was there.
	return slider != nullptr ? std::clamp(slider->GetValue(), 0.0f, 100.0f) : GetSystemSettings()->GetGraphics().GetGamma();
}

void SetGraphicsGamma(float gamma)
{
	// A slider value of 50 gives the graphics a gamma of 1.0, and 100 gives 2.0.
	if (CGraphics* graphics = GetGraphics())
		graphics->SetGamma(gamma / SETTINGS_GAMMA_SCALE);
}

// The multisample count at a table position; 0 for the off position.
int SamplesAtPosition(int position)
{
	// Position 0 stands for 2 samples and position 14 for 16.
	return position == CSettingsMenu::MULTISAMPLE_OFF_POSITION ? 0 : position + 2;
}

int PositionOfSamples(int samples)
{
	// Counts outside 2 to 16, such as 0 or 1, all land on the off position.
	return samples >= 2 && samples <= 16 ? samples - 2 : CSettingsMenu::MULTISAMPLE_OFF_POSITION;
}

// InitControls disables both multisample arrows when this is false, as off would be the only
// choice.
bool AnyMultisampling()
{
	for (int samples = 2; samples <= 16; ++samples)
	{
		if (GetMultisampleInfo(samples).supported)
			return true;
	}
	return false;
}
}

CSettingsMenu::CSettingsMenu(CIdlerServices& owner, CGuiManager& gui, const std::string& windowType)
	: m_Owner(owner)
	, m_Gui(gui)
{
	// Done before the window is tried, so the table is filled even when there is no window.
	FindSupportedLanguages();
	// The type is looked up first, so an unknown name ends in the log entry below and not in a
	// call to create it.
	m_Window = gui.FindType(windowType) != nullptr ? gui.CreateWindow(windowType) : nullptr;
	if (m_Window == nullptr)
	{
		CLog("settingsmenu", __LINE__, LOG_VANTOR_ERROR) << "No window type " << windowType << std::endl;
		return;
	}
	BindControls();
	for (std::size_t i = 0; i < m_Volumes.size(); ++i)
		m_Volumes[i] = FindSlider(SETTINGS_AUDIO_TAB, SETTINGS_VOLUMES[i].slider);
	m_Gamma = FindSlider(VIDEO_TAB, "gamma_slider");
	if (m_Gamma != nullptr)
		m_Gamma->Connect(this);
	m_Window->Show();
	// Hides all tabs first, so that the one ShowTab picks is the only one visible.
	m_Window->HideSubWindows();
	ShowTab(VIDEO_TAB);
	InitControls();
}

CSettingsMenu::~CSettingsMenu()
{
	if (m_Window == nullptr)
		return;
	// The handlers are disconnected while the window still holds its controls, so Release has to
	// come last. The handler objects themselves live in m_Bound until this body has ended.
	if (m_Gamma != nullptr)
		m_Gamma->Disconnect(this);
	for (auto& [control, handler] : m_Bound)
		control->Disconnect(handler.get());
	m_Window->Hide();
	m_Window->Release();
}

void CSettingsMenu::FindSupportedLanguages()
{
	for (int language = 0; language < LANGUAGE_COUNT; ++language)
		m_Supported[static_cast<std::size_t>(language)] = IsLanguageSupported(language);
}

bool CSettingsMenu::IsLanguageSupported(int language)
{
	const std::string key = GetLanguageColumnName(language) + "_SUPPORTED";
	// A key that comes back unchanged has no text, so a language is supported exactly when its
	// "_SUPPORTED" key has one.
	return LocaliseKey(key) != key;
}

const char* CSettingsMenu::AutosaveName(int autosave)
{
	// Wrapped, so that a number out of range cannot index outside the names.
	return AUTOSAVE_NAMES[WrapSetting(autosave, AUTOSAVE_COUNT)];
}

void CSettingsMenu::Bind(CFixedWindow* window, const char* name, std::function<void()> action)
{
	// A button missing from the window is skipped without a message, so a layout may leave some
	// out.
	auto* control = window != nullptr ? dynamic_cast<CGuiControl*>(window->FindButton(name)) : nullptr;
	if (control == nullptr)
		return;
	auto handler = std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = std::move(action)});
	control->Connect(handler.get());
	// The menu owns the handler for as long as the control may call it. It lives on the heap, so
	// its address stays the same when m_Bound grows.
	m_Bound.emplace_back(control, std::move(handler));
}

void CSettingsMenu::BindControls()
{
	Bind(m_Window, "BackButton", [this] { Back(); });
	Bind(m_Window, "ApplyButton", [this] { Apply(); });
	for (int tab = 0; tab < 4; ++tab)
	{
		// Buttons count from 1 and tabs from 0: settings_tab_1 shows TABS[0].
		const std::string button = "settings_tab_" + std::to_string(tab + 1);
		Bind(m_Window, button.c_str(), [this, tab] { ShowTab(TABS[tab]); });
	}
	const struct
	{
		const char* tab;
		const char* value;
		void (CSettingsMenu::*step)(int);
	} steps[] = {
		{VIDEO_TAB, "resolution", &CSettingsMenu::StepDisplayMode},
		{VIDEO_TAB, "refreshrate", &CSettingsMenu::StepRefreshRate},
		{VIDEO_TAB, "multisample", &CSettingsMenu::StepMultisampling},
		{SETTINGS_GAME_TAB, "autosave", &CSettingsMenu::StepAutosave},
		{SETTINGS_GAME_TAB, "language", &CSettingsMenu::StepLanguage},
	};
	for (const auto& step : steps)
	{
		// The member pointer is captured by value, because the local table is gone when the button
		// is clicked.
		const auto action = step.step;
		for (const int direction : {-1, 1})
		{
			// For "autosave" this gives "decrease_autosave_button" with -1 and
			// "increase_autosave_button" with 1.
			const std::string button = std::string(direction < 0 ? "decrease_" : "increase_") + step.value + "_button";
			Bind(FindTab(step.tab), button.c_str(), [this, action, direction] { (this->*action)(direction); });
		}
	}
}

CFixedWindow* CSettingsMenu::FindTab(const std::string& name) const
{
	// Null without a window; the finders below pass that on, so their callers test only the final
	// pointer.
	return m_Window != nullptr ? m_Window->GetSubWindow(name) : nullptr;
}

CScrollbar* CSettingsMenu::FindSlider(const char* tab, const char* name) const
{
	CFixedWindow* window = FindTab(tab);
	return window != nullptr ? dynamic_cast<CScrollbar*>(window->Find(GUI_KIND_SCROLLBAR, name)) : nullptr;
}

CCheckBox* CSettingsMenu::FindCheckBox(const char* tab, const char* name) const
{
	CFixedWindow* window = FindTab(tab);
	return window != nullptr ? dynamic_cast<CCheckBox*>(window->Find(GUI_KIND_CHECKBOX, name)) : nullptr;
}

void CSettingsMenu::SetValueText(const char* tab, const char* name, const std::string& text) const
{
	CFixedWindow* window = FindTab(tab);
	if (auto* box = window != nullptr ? dynamic_cast<CTextBox*>(window->Find(GUI_KIND_TEXTBOX, name)) : nullptr)
		box->SetText(text);
}

void CSettingsMenu::Open()
{
	if (m_Window == nullptr)
		return;
	m_Window->Show();
	m_Window->HideSubWindows();
	// The tab that was shown last comes back.
	if (m_CurrentTab != nullptr)
		m_CurrentTab->Show();
	// Reads the settings again, so choices stepped to but not applied before the last closing are
	// dropped.
	InitControls();
	m_Window->BringToFront();
	m_Open = true;
}

void CSettingsMenu::Close()
{
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->HideSubWindows();
	}
	m_Open = false;
}

void CSettingsMenu::ShowTab(const std::string& name)
{
	if (m_CurrentTab != nullptr)
		m_CurrentTab->Hide();
	// When the tab is not found, m_CurrentTab stays as it was and is shown again, so the window
	// does not end up without a tab.
	if (CFixedWindow* tab = FindTab(name))
		m_CurrentTab = tab;
	if (m_CurrentTab != nullptr)
		m_CurrentTab->Show();
}

void CSettingsMenu::InitControls()
{
	CSettings* settings = CSettings::GetInstance();
	// A stored value out of range is wrapped here, so the member starts as a valid index.
	m_Autosave = WrapSetting(settings->GetAutosave(), AUTOSAVE_COUNT);
	m_Language = settings->GetGui().GetLanguage();
	FillDisplayMode();
	m_Multisampling = settings->GetGraphics().GetMultisamplingSetting();
	const bool multisampling = AnyMultisampling();
	for (const char* button : {"decrease_multisample_button", "increase_multisample_button"})
	{
		CFixedWindow* video = FindTab(VIDEO_TAB);
		if (auto* control = video != nullptr ? dynamic_cast<CGuiControl*>(video->FindButton(button)) : nullptr)
			multisampling ? control->Enable() : control->Disable();
	}
	ShowValues();
	const CHintManager& hints = CHintManager::GetInstance();
	// Entry i here belongs to entry i of the box names below, so the two arrays must be changed
	// together.
	const bool checks[] = {hints.AreHintsEnabled(), hints.AreExclamationsEnabled(), settings->IsShortcut()};
	const char* boxes[] = {"hints_checkbox", "exclamation_checkbox", "shortcut_checkbox"};
	for (std::size_t i = 0; i < std::size(boxes); ++i)
	{
		// Set quietly: showing a stored value must not look like a choice by the player.
		if (CCheckBox* box = FindCheckBox(SETTINGS_GAME_TAB, boxes[i]))
			checks[i] ? box->CheckQuiet() : box->UncheckQuiet();
	}
	if (CCheckBox* trees = FindCheckBox(VIDEO_TAB, "trees_checkbox"))
		settings->GetMapRenderingOptions().GetDraw(DRAW_TREES) ? trees->CheckQuiet() : trees->UncheckQuiet();
	if (m_Gamma != nullptr)
		m_Gamma->SetValue(settings->GetGraphics().GetGamma(), false, false);
	FillVolumes();
	if (CScrollbar* scroll = FindSlider(SETTINGS_CONTROLS_TAB, "scrollspeed_slider"))
		scroll->SetValue(settings->GetScrollSpeed(), false, false);
	if (CScrollbar* zoom = FindSlider(SETTINGS_CONTROLS_TAB, "zoomspeed_slider"))
		zoom->SetValue(settings->GetZoomSpeed(), false, false);
}

void CSettingsMenu::FillDisplayMode()
{
	// The mode has to be set first, since GetSelectedMode reads it and the rate is an index into
	// that mode's own list.
	m_DisplayMode = FindCurrentMode();
	const SDisplayMode* mode = GetSelectedMode();
	m_Refresh = mode != nullptr ? FindRate(*mode, GetSystemSettings()->GetGraphics().GetRefreshRate()) : 0;
}

void CSettingsMenu::FillVolumes()
{
	CSystemSettings* settings = GetSystemSettings();
	for (std::size_t i = 0; i < m_Volumes.size(); ++i)
	{
		// Kept even where the slider is missing, because RestoreVolumes writes back every entry.
		m_VolumeBackups[i] = VolumeSetting(*settings, i);
		if (m_Volumes[i] != nullptr)
			m_Volumes[i]->SetValue(m_VolumeBackups[i], false, false);
	}
	// A master volume below NO_SOUND_VOLUME disables all the volume sliders, the master one
	// included.
	EnableVolumeSliders(settings->GetMasterVolume() >= NO_SOUND_VOLUME);
}

void CSettingsMenu::EnableVolumeSliders(bool enable) const
{
	for (CScrollbar* slider : m_Volumes)
	{
		if (slider != nullptr)
			enable ? slider->Enable() : slider->Disable();
	}
}

int CSettingsMenu::FindCurrentMode() const
{
	const CGraphics* graphics = GetGraphics();
	const std::vector<SDisplayMode>& modes = GetSystemSettings()->GetGraphics().GetResolutions();
	if (graphics == nullptr)
		return 0;
	// Compares with the size the screen has now and not with the stored one. Without a match the
	// first mode is taken, so a result of 0 does not prove that the mode is in use.
	const auto found = std::find_if(modes.begin(), modes.end(), [graphics](const SDisplayMode& mode) {
		return mode.width == graphics->GetScreenWidth() && mode.height == graphics->GetScreenHeight();
	});
	return found != modes.end() ? static_cast<int>(found - modes.begin()) : 0;
}

int CSettingsMenu::FindRate(const SDisplayMode& mode, int rate) const
{
	const auto found = std::find(mode.refreshRates.begin(), mode.refreshRates.end(), rate);
	// Also 0 when the list is empty, which is why callers test the index against the list size
	// before they read a rate.
	return found != mode.refreshRates.end() ? static_cast<int>(found - mode.refreshRates.begin()) : 0;
}

const SDisplayMode* CSettingsMenu::GetSelectedMode() const
{
	const std::vector<SDisplayMode>& modes = GetSystemSettings()->GetGraphics().GetResolutions();
	// Points into the settings' own list, so the pointer holds only while that list is unchanged.
	// Null when the list is empty.
	return m_DisplayMode >= 0 && m_DisplayMode < static_cast<int>(modes.size()) ? &modes[static_cast<std::size_t>(m_DisplayMode)] : nullptr;
}

void CSettingsMenu::ShowValues() const
{
	ShowVideoValues();
	SetValueText(SETTINGS_GAME_TAB, "autosave_value", Localise(AutosaveName(m_Autosave)));
	SetValueText(SETTINGS_GAME_TAB, "language_value", LocaliseLanguageName(m_Language));
}

void CSettingsMenu::ShowVideoValues() const
{
	SetValueText(VIDEO_TAB, "multisample_value", std::to_string(m_Multisampling));
	const SDisplayMode* mode = GetSelectedMode();
	// False for a mode with an empty list as well, since index 0 is not below size 0.
	const bool hasRate = mode != nullptr && m_Refresh < static_cast<int>(mode->refreshRates.size());
	SetValueText(VIDEO_TAB, "resolution_value",
		mode != nullptr ? std::to_string(mode->width) + "x" + std::to_string(mode->height) : std::string());
	// A display that tells no rate lists 0: the rate the settings ask for is the one in force.
	int rate = hasRate ? mode->refreshRates[static_cast<std::size_t>(m_Refresh)] : 0;
	if (rate <= 0)
		rate = GetSystemSettings()->GetGraphics().GetRefreshRate();
	// A mode without listed rates shows an empty text, even though the rate was filled from the
	// settings above.
	SetValueText(VIDEO_TAB, "refreshrate_value", hasRate && rate > 0 ? std::to_string(rate) + " Hz" : std::string());
}

void CSettingsMenu::StepDisplayMode(int direction)
{
	const int count = static_cast<int>(GetSystemSettings()->GetGraphics().GetResolutions().size());
	if (count == 0)
		return;
	m_DisplayMode = WrapSetting(m_DisplayMode + direction, count);
	// The old index belonged to the former mode's list, so the new mode starts at its first rate.
	m_Refresh = 0;
	ShowVideoValues();
}

void CSettingsMenu::StepRefreshRate(int direction)
{
	const SDisplayMode* mode = GetSelectedMode();
	// An empty list is turned away here because WrapSetting divides by the count.
	if (mode == nullptr || mode->refreshRates.empty())
		return;
	m_Refresh = WrapSetting(m_Refresh + direction, static_cast<int>(mode->refreshRates.size()));
	ShowVideoValues();
}

void CSettingsMenu::StepMultisampling(int direction)
{
	int position = PositionOfSamples(m_Multisampling);
	// Moves at least one position, then on past unsupported counts. With 2, 4 and 8 supported, a
	// step up from 4 passes 5, 6 and 7 and stops at 8. The off position always stops the search,
	// so the loop ends even when nothing is supported.
	do
		position = WrapSetting(position + direction, MULTISAMPLE_OFF_POSITION + 1);
	while (position != MULTISAMPLE_OFF_POSITION && !GetMultisampleInfo(SamplesAtPosition(position)).supported);
	m_Multisampling = SamplesAtPosition(position);
	ShowVideoValues();
}

void CSettingsMenu::StepAutosave(int direction)
{
	m_Autosave = WrapSetting(m_Autosave + direction, AUTOSAVE_COUNT);
	ShowValues();
}

void CSettingsMenu::StepLanguage(int direction)
{
	int language = m_Language;
	// One round at most. The last try is the starting language itself, so with no other supported
	// one the choice stays as it is.
	for (int tried = 0; tried < LANGUAGE_COUNT; ++tried)
	{
		language = WrapSetting(language + direction, LANGUAGE_COUNT);
		if (m_Supported[static_cast<std::size_t>(language)])
		{
			m_Language = language;
			break;
		}
	}
	ShowValues();
}

void CSettingsMenu::OnChanged(CScrollbar* scrollbar)
{
	// Only the picture follows the slider; the stored gamma waits for StoreSettings.
	if (scrollbar == m_Gamma)
		SetGraphicsGamma(GammaOfSlider(m_Gamma));
}

void CSettingsMenu::ApplyVolumes()
{
	CSystemSettings* settings = GetSystemSettings();
	for (std::size_t i = 0; i < m_Volumes.size(); ++i)
	{
		if (m_Volumes[i] != nullptr)
			SetVolumeSetting(*settings, i, m_Volumes[i]->GetValue());
	}
}

void CSettingsMenu::RestoreVolumes() const
{
	// Puts back the volumes last recorded by FillVolumes or StoreSettings.
	CSystemSettings* settings = GetSystemSettings();
	for (std::size_t i = 0; i < m_Volumes.size(); ++i)
		SetVolumeSetting(*settings, i, m_VolumeBackups[i]);
}

void CSettingsMenu::StoreSettings()
{
	CSettings* settings = CSettings::GetInstance();
	settings->SetAutosave(m_Autosave);
	CHintManager& hints = CHintManager::GetInstance();
	// A missing check box leaves its setting untouched, here and below.
	if (const CCheckBox* box = FindCheckBox(SETTINGS_GAME_TAB, "hints_checkbox"))
		hints.SetHintsEnabled(box->IsChecked());
	if (const CCheckBox* box = FindCheckBox(SETTINGS_GAME_TAB, "exclamation_checkbox"))
		hints.SetExclamationsEnabled(box->IsChecked());
	const float gamma = GammaOfSlider(m_Gamma);
	settings->GetGraphics().SetGamma(gamma);
	SetGraphicsGamma(gamma);
	ApplyVolumes();
	// The backups move on to the applied values, so that a later RestoreVolumes does not undo
	// them.
	for (std::size_t i = 0; i < m_Volumes.size(); ++i)
		m_VolumeBackups[i] = VolumeSetting(*settings, i);
	// Raised to the minimum: a slider at 2 is stored as 5.
	if (const CScrollbar* scroll = FindSlider(SETTINGS_CONTROLS_TAB, "scrollspeed_slider"))
		settings->SetScrollSpeed(std::max(scroll->GetValue(), SETTINGS_MIN_SCROLL_SPEED));
	if (const CScrollbar* zoom = FindSlider(SETTINGS_CONTROLS_TAB, "zoomspeed_slider"))
		settings->SetZoomSpeed(std::max(zoom->GetValue(), SETTINGS_MIN_ZOOM_SPEED));
	if (const CCheckBox* trees = FindCheckBox(VIDEO_TAB, "trees_checkbox"))
		settings->GetMapRenderingOptions().SetDraw(DRAW_TREES, trees->IsChecked());
	if (const CCheckBox* shortcut = FindCheckBox(SETTINGS_GAME_TAB, "shortcut_checkbox"))
		settings->SetShortcut(shortcut->IsChecked());
}

bool CSettingsMenu::StoreRestartSettings()
{
	// Writes only what differs and returns whether anything did, so an Apply without such a change
	// asks for no restart.
	CGraphicsSettings& graphics = GetSystemSettings()->GetGraphics();
	bool restart = false;
	if (graphics.GetMultisamplingSetting() != m_Multisampling)
	{
		graphics.SetMultisampling(m_Multisampling);
		restart = true;
	}
	const SDisplayMode* selected = GetSelectedMode();
	const bool hasRate = selected != nullptr && m_Refresh < static_cast<int>(selected->refreshRates.size());
	// Size and rate are stored together when either differs. With the mode unchanged, rates of 60
	// and 75 and 60 in the settings, FindRate gives 0; a chosen index of 1 differs, so 75 is
	// stored and a restart is asked for.
	if (hasRate && (FindCurrentMode() != m_DisplayMode || FindRate(*selected, graphics.GetRefreshRate()) != m_Refresh))
	{
		graphics.SetSize(selected->width, selected->height);
		graphics.SetRefreshRate(selected->refreshRates[static_cast<std::size_t>(m_Refresh)]);
		restart = true;
	}
	CGuiSettings& gui = GetSystemSettings()->GetGui();
	if (gui.GetLanguage() != m_Language)
	{
		gui.SetLanguage(m_Language);
		restart = true;
	}
	return restart;
}

void CSettingsMenu::SetButtonsEnabled(bool enable) const
{
	for (const char* name : {"BackButton", "ApplyButton"})
	{
		if (auto* button = m_Window != nullptr ? dynamic_cast<CGuiControl*>(m_Window->FindButton(name)) : nullptr)
			enable ? button->Enable() : button->Disable();
	}
}

void CSettingsMenu::Apply()
{
	StoreSettings();
	const bool restart = StoreRestartSettings();
	// Both groups are stored before this, so one save covers them all. When it fails, the new
	// values stay set in memory, the player gets a warning in place of the restart notice, and
	// Back is not called.
	const bool saved = GetSystemSettings()->TrySave();
	SetButtonsEnabled(false);
	if (!saved)
	{
		m_Owner.AddInfoPopup(Localise("SM_ALERT"), Localise("SM_WP"));
		// Each way out enables the buttons again, or the player could neither apply nor go back.
		SetButtonsEnabled(true);
		return;
	}
	if (restart)
		m_Owner.AddInfoPopup(Localise("RESTART_REQ"), Localise("RESTART_REQ_DESC"));
	SetButtonsEnabled(true);
	// Reads back what was stored, so a speed raised to its minimum shows in its slider.
	InitControls();
	Back();
}
