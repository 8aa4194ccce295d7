#pragma once
// ALSA writes its own errors to the terminal when it finds no sound card
// ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'" and so on,
// nine lines while SDL probes for a device). Those say nothing the game does
// not report itself, so its error handler is replaced by a silent one before
// the sound device is opened. SDL loads ALSA at run time; loading the same
// library first and setting its process-wide handler reaches SDL's copy too.
// Where ALSA is not installed nothing happens.

namespace Engine {

class AlsaErrorSilencer {
public:
    static void Install();
};

}  // namespace Engine
