#include "platform/GlRenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "core/Log.h"
#include "graphics/NullRenderDevice.h"
#include "platform/EglContext.h"
#include "platform/GlFormat.h"
#include "platform/GlRenderDevice.h"
#include "platform/SdlGlContext.h"
#include "platform/SdlWindow.h"

namespace
{
	SDisplayModeInfo ModeOf(const SDL_DisplayMode& mode)
	{
		return SDisplayModeInfo{static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h), static_cast<uint32_t>(mode.refresh_rate),
			FORMAT_X8R8G8B8};
	}

	// The modes the window's display lists, in its order.
	std::vector<SDisplayModeInfo> DisplayModes(SDL_Window* window, SDisplayModeInfo& desktop)
	{
		std::vector<SDisplayModeInfo> modes;
		const int display = SDL_GetWindowDisplayIndex(window);
		if (display < 0)
			return modes;
		SDL_DisplayMode mode{};
		if (SDL_GetDesktopDisplayMode(display, &mode) == 0)
			desktop = ModeOf(mode);
		const int count = SDL_GetNumDisplayModes(display);
		for (int i = 0; i < count; ++i)
			if (SDL_GetDisplayMode(display, i, &mode) == 0)
				modes.push_back(ModeOf(mode));
		return modes;
	}

	SDeviceCaps QueryCaps()
	{
		SDeviceCaps caps = CNullRenderDevice::GetStandardCaps();
		GLint size = 0;
		glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
		GLfloat anisotropy = 1.0f;
		if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
			glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
		caps.maxTextureWidth = static_cast<uint32_t>(size);
		caps.maxTextureHeight = static_cast<uint32_t>(size);
		caps.maxAnisotropy = static_cast<uint32_t>(anisotropy);
		return caps;
	}
}

std::unique_ptr<CGlRenderSystem> CGlRenderSystem::CreateForWindow(CSdlWindow& window, std::string& error)
{
	std::unique_ptr<CSdlGlContext> context = CSdlGlContext::Create(window.GetHandle(), error);
	if (!context)
		return nullptr;
	SDisplayModeInfo desktop;
	std::vector<SDisplayModeInfo> modes = DisplayModes(window.GetHandle(), desktop);
	return std::unique_ptr<CGlRenderSystem>(new CGlRenderSystem(std::move(context), std::move(modes), desktop));
}

std::unique_ptr<CGlRenderSystem> CGlRenderSystem::CreateSurfaceless(std::string& error)
{
	std::unique_ptr<CEglContext> context = CEglContext::Create(error);
	if (!context)
		return nullptr;
	return std::unique_ptr<CGlRenderSystem>(new CGlRenderSystem(std::move(context), {}, SDisplayModeInfo{}));
}

CGlRenderSystem::CGlRenderSystem(std::unique_ptr<CGlContext> context, std::vector<SDisplayModeInfo> modes, const SDisplayModeInfo& desktop)
	: m_Context(std::move(context))
	, m_Modes(std::move(modes))
	, m_Desktop(desktop)
	, m_Caps(QueryCaps())
{
	CLog("glsystem", __LINE__, LOG_KERNEL_RELEASE) << "OpenGL " << m_Context->GetVersion() << " on " << m_Context->GetRenderer() << std::endl;
}

CGlRenderSystem::~CGlRenderSystem() = default;

RenderResult CGlRenderSystem::GetAdapterIdentifier(uint32_t adapter, SAdapterIdentifier& identifier) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	identifier = SAdapterIdentifier();
	identifier.description = m_Context->GetRenderer();
	identifier.driver = "OpenGL " + m_Context->GetVersion();
	return RESULT_OK;
}

uint32_t CGlRenderSystem::GetAdapterModeCount(uint32_t adapter, EFormat format) const
{
	return (adapter < GetAdapterCount() && format == FORMAT_X8R8G8B8) ? static_cast<uint32_t>(m_Modes.size()) : 0;
}

RenderResult CGlRenderSystem::EnumAdapterModes(uint32_t adapter, EFormat format, uint32_t mode, SDisplayModeInfo& info) const
{
	if (mode >= GetAdapterModeCount(adapter, format))
		return RESULT_INVALID_CALL;
	info = m_Modes[mode];
	return RESULT_OK;
}

RenderResult CGlRenderSystem::GetAdapterDisplayMode(uint32_t adapter, SDisplayModeInfo& info) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	info = m_Desktop;
	return RESULT_OK;
}

RenderResult CGlRenderSystem::CheckDeviceFormat(uint32_t adapter, EDeviceType, EFormat, uint32_t usage, EResourceType, EFormat format) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	SGlFormat gl;
	if (!GetGlFormat(format, gl))
		return RESULT_NOT_AVAILABLE;
	const bool depth = (usage & USAGE_DEPTHSTENCIL) != 0;
	const bool target = (usage & USAGE_RENDERTARGET) != 0;
	return (depth == gl.depth && (!target || gl.renderable)) ? RESULT_OK : RESULT_NOT_AVAILABLE;
}

RenderResult CGlRenderSystem::GetDeviceCaps(uint32_t adapter, EDeviceType, SDeviceCaps& caps) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	caps = m_Caps;
	return RESULT_OK;
}

RenderResult CGlRenderSystem::CreateDevice(uint32_t adapter, EDeviceType, uint32_t, const SPresentParameters& parameters,
	std::unique_ptr<CRenderDevice>& device)
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	if (!m_Device.expired())
		return RESULT_NOT_AVAILABLE;
	auto token = std::make_shared<char>(0);
	std::unique_ptr<CGlRenderDevice> made = CGlRenderDevice::Create(*m_Context, parameters, m_Caps, token);
	if (!made)
		return RESULT_NOT_AVAILABLE;
	m_Device = token;
	device = std::move(made);
	return RESULT_OK;
}
