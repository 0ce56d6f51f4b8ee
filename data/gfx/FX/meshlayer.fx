// Lays a still view's picture, drawn once into a layer (tex0 its colour, tex1 its depth, both of the frame's size),
// into the frame. "LayMeshes", the static models: each pixel the models cover takes their colour and depth where
// the depth test passes, as their own draws would; the rest of the frame is left as it is. The depth test and
// writes are the device's, as they stand for the models' own draws. "LayShadows", the fixed models' shadows, drawn
// against the frame's depth: each pixel a shadow darkened is darkened by the layer's colour and takes the shadow's
// depth where the shadow lies nearer, with the tests and blending of the shadows' own draws.

parameters
{
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
	sampler2D tex1 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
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
	// The layer's pixels are the frame's: both are targets of one size, read texel for pixel.
	vec4 Lay()
	{
		ivec2 at = ivec2(gl_FragCoord.xy);
		float depth = texelFetch(tex1, at, 0).r;
		if (depth >= 1.0)
			discard;
		gl_FragDepth = depth;
		return texelFetch(tex0, at, 0);
	}

	// A shadow's pixel is darker than the white the layer was cleared to; its depth is the shadow's.
	vec4 LayShade()
	{
		ivec2 at = ivec2(gl_FragCoord.xy);
		vec4 shade = texelFetch(tex0, at, 0);
		if (all(greaterThanEqual(shade.rgb, vec3(1.0))))
			discard;
		gl_FragDepth = texelFetch(tex1, at, 0).r;
		return shade;
	}
}

technique LayMeshes
{
	pass { vertex = FullScreen; fragment = Lay; CullMode = None; }
}

technique LayShadows
{
	pass
	{
		vertex = FullScreen;
		fragment = LayShade;
		ZEnable = true;
		ZWriteEnable = true;
		ZFunc = Less;
		AlphaBlendEnable = true;
		SrcBlend = Zero;
		DestBlend = SrcColor;
		CullMode = None;
	}
}
