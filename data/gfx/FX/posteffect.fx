// The post effects over the map's frame. Downsample keeps the bright parts of the frame (tex0) at half size,
// BloomAcross and BloomDown blur them; RestoreScene writes the frame back through the tweaks, RestoreSceneBloom adds
// the bloom (tex1) first; their KeepHue forms do the same while the tweaks turn no hue.
// HSVTweak adds to the hue (in turns of the colour circle) and scales saturation and value; ColorBalance scales red, green and blue;
// Rendered textures hold the top row of the screen first, so the full-screen triangle reads them with v downwards.
// LevelValue lifts the black point (x) and keeps that share of the linear levels against a soft contrast curve (y);
// the levels scale the brightest channel, so a colour keeps its hue and saturation through them.

parameters
{
	vec3 vHalfPixelOffset_Axis;
	vec2 vHalfPixelOffsetBloom;
	vec3 HSVTweak = vec3(0.0, 0.8, 1.0);
	vec3 ColorBalance = vec3(1.1, 1.0, 1.0);
	vec2 LevelValue = vec2(0.035, 0.85);
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 FullScreen()
	{
		uv = vec2(vantor_Position.x * 0.5 + 0.5, 0.5 - vantor_Position.y * 0.5);
		return vec4(vantor_Position.xy, 0.0, 1.0);
	}
}

fragment
{
	vec3 ToHsv(vec3 c)
	{
		vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
		vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
		vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
		float d = q.x - min(q.w, q.y);
		return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-10)), d / (q.x + 1e-10), q.x);
	}

	vec3 ToRgb(vec3 c)
	{
		vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
		return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
	}

	vec4 Downsample()
	{
		vec2 o = vHalfPixelOffsetBloom;
		vec3 c = texture(tex0, uv + vec2(-o.x, -o.y)).rgb + texture(tex0, uv + vec2(o.x, -o.y)).rgb
			+ texture(tex0, uv + vec2(-o.x, o.y)).rgb + texture(tex0, uv + vec2(o.x, o.y)).rgb;
		return vec4(max(c * 0.25 - 0.85, 0.0) * 2.5, 1.0);
	}

	// The bloom is a box blur of ten by ten texels: five taps two texels apart each way, each tap falling between
	// texels (uv lies on a texel's corner) and so averaging two by two. It runs in two passes of five taps, across and
	// then down; each pass reads the other direction at the texel's centre, so that the two give the square's average.
	vec3 BloomLine(vec2 centre, vec2 step)
	{
		vec3 sum = vec3(0.0);
		for (int i = -2; i <= 2; ++i)
			sum += texture(tex0, uv + centre + float(i) * step).rgb;
		return sum / 5.0;
	}

	vec4 BloomAcross()
	{
		return vec4(BloomLine(vec2(0.0, vHalfPixelOffsetBloom.y), vec2(4.0 * vHalfPixelOffsetBloom.x, 0.0)), 1.0);
	}

	vec4 BloomDown()
	{
		return vec4(BloomLine(vec2(vHalfPixelOffsetBloom.x, 0.0), vec2(0.0, 4.0 * vHalfPixelOffsetBloom.y)), 1.0);
	}

	// ColorBalance, then the levels.
	vec3 Grade(vec3 colour)
	{
		colour = colour * ColorBalance;
		float value = max(max(colour.r, colour.g), colour.b);
		float level = clamp((value - LevelValue.x) / (1.0 - LevelValue.x), 0.0, 1.0);
		level = mix(smoothstep(0.0, 1.0, level), level, LevelValue.y);
		return clamp(colour * (level / max(value, 0.0001)), 0.0, 1.0);
	}

	vec3 Tweak(vec3 colour)
	{
		vec3 hsv = ToHsv(clamp(colour, 0.0, 1.0));
		hsv.x = fract(hsv.x + HSVTweak.x);
		hsv.y = clamp(hsv.y * HSVTweak.y, 0.0, 1.0);
		hsv.z = hsv.z * HSVTweak.z;
		return Grade(ToRgb(hsv));
	}

	// Tweak without a turn of the hue, in RGB: scaling the saturation (max - min) / max by k moves each channel
	// towards the brightest by k, the scale stopping where the darkest channel reaches 0; the value scales all three.
	vec3 TweakKeepingHue(vec3 colour)
	{
		colour = clamp(colour, 0.0, 1.0);
		float high = max(max(colour.r, colour.g), colour.b);
		float low = min(min(colour.r, colour.g), colour.b);
		float scale = min(max(HSVTweak.y, 0.0), high / max(high - low, 1e-10));
		return Grade((vec3(high) - scale * (vec3(high) - colour)) * HSVTweak.z);
	}

	vec4 RestoreScene()
	{
		return vec4(Tweak(texture(tex0, uv).rgb), 1.0);
	}

	vec4 RestoreSceneBloom()
	{
		return vec4(Tweak(texture(tex0, uv).rgb + texture(tex1, uv).rgb * 0.5), 1.0);
	}

	vec4 RestoreSceneKeepHue()
	{
		return vec4(TweakKeepingHue(texture(tex0, uv).rgb), 1.0);
	}

	vec4 RestoreSceneBloomKeepHue()
	{
		return vec4(TweakKeepingHue(texture(tex0, uv).rgb + texture(tex1, uv).rgb * 0.5), 1.0);
	}
}

technique Downsample
{
	pass { vertex = FullScreen; fragment = Downsample; ZEnable = false; CullMode = None; }
}

technique BloomAcross
{
	pass { vertex = FullScreen; fragment = BloomAcross; ZEnable = false; CullMode = None; }
}

technique BloomDown
{
	pass { vertex = FullScreen; fragment = BloomDown; ZEnable = false; CullMode = None; }
}

technique RestoreScene
{
	pass { vertex = FullScreen; fragment = RestoreScene; ZEnable = false; CullMode = None; }
}

technique RestoreSceneBloom
{
	pass { vertex = FullScreen; fragment = RestoreSceneBloom; ZEnable = false; CullMode = None; }
}

// The same while HSVTweak turns no hue, with far less work a pixel.
technique RestoreSceneKeepHue
{
	pass { vertex = FullScreen; fragment = RestoreSceneKeepHue; ZEnable = false; CullMode = None; }
}

technique RestoreSceneBloomKeepHue
{
	pass { vertex = FullScreen; fragment = RestoreSceneBloomKeepHue; ZEnable = false; CullMode = None; }
}
