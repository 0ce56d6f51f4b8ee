/*
 * Answers what the OpenGL driver and the screen can do, and makes the device that draws. Either
 * factory first makes a context and hands it to the constructor with a list of displays; the
 * constructor then asks OpenGL once for capabilities, sample counts and video memory and keeps the
 * answers. Later queries read those stored values, so they make no OpenGL calls of their own. An
 * adapter number is an index into the display list, and the queries check it against the list's
 * size before they use it.
 */
#include "platform/GlRenderSystem.h"

#include <algorithm>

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

	// Every display of the screen with its modes.
	std::vector<CGlRenderSystem::SDisplay> ScreenDisplays()
	{
		// SDL gives a negative number on failure, so max keeps one entry in the list; adapter 0
		// then exists even without a display, with no modes.
		std::vector<CGlRenderSystem::SDisplay> displays(static_cast<std::size_t>(std::max(SDL_GetNumVideoDisplays(), 1)));
		for (std::size_t index = 0; index < displays.size(); ++index)
		{
			const int display = static_cast<int>(index);
			SDL_DisplayMode mode{};
			// When SDL can't tell the desktop mode, the entry keeps its default one and the
			// display still counts as an adapter.
			if (SDL_GetDesktopDisplayMode(display, &mode) == 0)
				displays[index].desktop = ModeOf(mode);
			// A failure gives a negative count, which the loop below treats as no modes.
			const int count = SDL_GetNumDisplayModes(display);
			for (int i = 0; i < count; ++i)
				if (SDL_GetDisplayMode(display, i, &mode) == 0)
					displays[index].modes.push_back(ModeOf(mode));
		}
		return displays;
	}

	// Whether a colour target of exactly that many samples is complete in the bound framebuffer.
	bool MakesSampleCount(GLuint renderbuffer, int samples)
	{
		// OpenGL may give more samples than asked for, so the count really made is read back and
		// compared: asking for 3 and getting 4 means 3 is not supported. The caller must have its
		// framebuffer and renderbuffer bound; 4 by 4 pixels are enough for the test.
		glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, 4, 4);
		GLint made = 0;
		glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &made);
		glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
		const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
		// glGetError stands first so that it runs even when the framebuffer is incomplete; an
		// error left behind would make the next count fail as well.
		return glGetError() == GL_NO_ERROR && complete && made == samples;
	}

	// The sample counts from 2 to 16 a colour target can have, as a bit per count.
	uint32_t QuerySampleCounts()
	{
		// Errors raised earlier are drained first, or the first count tried would be blamed for
		// them.
		while (glGetError() != GL_NO_ERROR)
		{
		}
		GLint maxSamples = 0;
		glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
		// The probe binds its own objects, so the bindings found here are put back at the end.
		GLint boundFramebuffer = 0;
		GLint boundRenderbuffer = 0;
		glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
		glGetIntegerv(GL_RENDERBUFFER_BINDING, &boundRenderbuffer);
		GLuint framebuffer = 0;
		GLuint renderbuffer = 0;
		glGenFramebuffers(1, &framebuffer);
		glGenRenderbuffers(1, &renderbuffer);
		glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
		glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
		// Bit n stands for n samples: with 2, 4 and 8 supported the result is 4 + 16 + 256 = 276.
		uint32_t counts = 0;
		for (int samples = 2; samples <= 16 && samples <= maxSamples; ++samples)
			if (MakesSampleCount(renderbuffer, samples))
				counts |= 1u << samples;
		glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
		glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(boundRenderbuffer));
		glDeleteRenderbuffers(1, &renderbuffer);
		glDeleteFramebuffers(1, &framebuffer);
		return counts;
	}

	// Megabytes of video memory as the driver tells them: all of it (NVIDIA) or what is free for textures (AMD).
	uint32_t QueryVideoMemory()
	{
		// Four values, since the AMD query writes four integers where the NVIDIA one writes one;
		// only the first is used. Without either extension it stays 0.
		GLint kilobytes[4] = {};
		if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info"))
			glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, kilobytes);
		else if (epoxy_has_gl_extension("GL_ATI_meminfo"))
			glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, kilobytes);
		// Negative answers become 0 before the conversion to unsigned. 8388608 kilobytes give 8192
		// megabytes.
		return static_cast<uint32_t>(std::max(kilobytes[0], 0) / 1024);
	}

	// Starts from the null device's standard capabilities and replaces only the texture limits
	// with the driver's; the other fields stay as the null device reports them.
	SDeviceCaps QueryCaps()
	{
		SDeviceCaps caps = CNullRenderDevice::GetStandardCaps();
		GLint size = 0;
		glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
		// Stays 1, meaning no anisotropic filtering, when neither extension is there to ask.
		GLfloat anisotropy = 1.0f;
		if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
			glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
		caps.maxTextureWidth = static_cast<uint32_t>(size);
		caps.maxTextureHeight = static_cast<uint32_t>(size);
		caps.maxAnisotropy = static_cast<uint32_t>(anisotropy);
		GLint extent = 0;
		glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &extent);
		caps.maxVolumeExtent = static_cast<uint32_t>(extent);
		return caps;
	}
}

std::unique_ptr<CGlRenderSystem> CGlRenderSystem::CreateForWindow(CSdlWindow& window, std::string& error)
{
	std::unique_ptr<CSdlGlContext> context = CSdlGlContext::Create(window.GetHandle(), error);
	if (!context)
		return nullptr;
	return std::unique_ptr<CGlRenderSystem>(new CGlRenderSystem(std::move(context), ScreenDisplays()));
}

std::unique_ptr<CGlRenderSystem> CGlRenderSystem::CreateSurfaceless(std::string& error)
{
	std::unique_ptr<CEglContext> context = CEglContext::Create(error);
	if (!context)
		return nullptr;
	// One default display gives the system its single adapter; it lists no modes.
	return std::unique_ptr<CGlRenderSystem>(new CGlRenderSystem(std::move(context), std::vector<SDisplay>(1)));
}

// The initialisers run in the order the header declares the members. The three queries call
// OpenGL, so m_Context has to stay declared ahead of the members they fill.
CGlRenderSystem::CGlRenderSystem(std::unique_ptr<CGlContext> context, std::vector<SDisplay> displays)
	: m_Context(std::move(context))
	, m_Displays(std::move(displays))
	, m_Caps(QueryCaps())
	, m_SampleCounts(QuerySampleCounts())
	, m_VideoMemory(QueryVideoMemory())
{
	CLog("glsystem", __LINE__, LOG_KERNEL_RELEASE) << "OpenGL " << m_Context->GetVersion() << " on " << m_Context->GetRenderer() << std::endl;
}

// Defined here because the header only declares CGlContext, and unique_ptr needs the full type to
// delete it.
CGlRenderSystem::~CGlRenderSystem() = default;

RenderResult CGlRenderSystem::GetAdapterIdentifier(uint32_t adapter, SAdapterIdentifier& identifier) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	identifier = SAdapterIdentifier();
	// The context is shared, so each adapter gets the same description and driver text.
	identifier.description = m_Context->GetRenderer();
	identifier.driver = "OpenGL " + m_Context->GetVersion();
	return RESULT_OK;
}

uint32_t CGlRenderSystem::GetAdapterModeCount(uint32_t adapter, EFormat format) const
{
	// ModeOf labels each mode X8R8G8B8, so another format has none.
	return (adapter < GetAdapterCount() && format == FORMAT_X8R8G8B8) ? static_cast<uint32_t>(m_Displays[adapter].modes.size()) : 0;
}

RenderResult CGlRenderSystem::EnumAdapterModes(uint32_t adapter, EFormat format, uint32_t mode, SDisplayModeInfo& info) const
{
	// This one check also covers a bad adapter or format: the count is then 0 and no mode number
	// is below it.
	if (mode >= GetAdapterModeCount(adapter, format))
		return RESULT_INVALID_CALL;
	info = m_Displays[adapter].modes[mode];
	return RESULT_OK;
}

RenderResult CGlRenderSystem::GetAdapterDisplayMode(uint32_t adapter, SDisplayModeInfo& info) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	info = m_Displays[adapter].desktop;
	return RESULT_OK;
}

RenderResult CGlRenderSystem::CheckDeviceMultiSampleType(uint32_t adapter, EDeviceType, EFormat, bool, uint32_t samples,
	uint32_t* qualityLevels) const
{
	// The range is tested before the shift, since shifting by 32 or more is undefined. For 4
	// samples the mask is 16. The format and windowed arguments play no part in the answer.
	if (adapter >= GetAdapterCount() || samples < 2 || samples > 16 || (m_SampleCounts & (1u << samples)) == 0)
		return RESULT_NOT_AVAILABLE;
	if (qualityLevels != nullptr)
		*qualityLevels = 1;
	return RESULT_OK;
}

uint32_t CGlRenderSystem::GetVideoMemory(uint32_t adapter) const
{
	return adapter < GetAdapterCount() ? m_VideoMemory : 0;
}

RenderResult CGlRenderSystem::CheckDeviceFormat(uint32_t adapter, EDeviceType, EFormat, uint32_t usage, EResourceType, EFormat format) const
{
	if (adapter >= GetAdapterCount())
		return RESULT_INVALID_CALL;
	SGlFormat gl;
	if (!GetGlFormat(format, gl))
		return RESULT_NOT_AVAILABLE;
	// Depth use and depth format must agree both ways: a depth format asked for without the depth
	// usage is refused, as is a colour format asked for with it. Render target use also needs a
	// renderable format.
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
	// One device at a time: the weak pointer expires once the last device has let go of its token.
	if (!m_Device.expired())
		return RESULT_NOT_AVAILABLE;
	// Only the token's lifetime matters, not its value. The local reference ends on return, which
	// leaves the device's hold to keep m_Device alive.
	auto token = std::make_shared<char>(0);
	std::unique_ptr<CGlRenderDevice> made = CGlRenderDevice::Create(*m_Context, parameters, m_Caps, token);
	if (!made)
		return RESULT_NOT_AVAILABLE;
	// Stored only after success, so a failed attempt doesn't block the next one.
	m_Device = token;
	device = std::move(made);
	return RESULT_OK;
}
