#pragma once

// The browser side of the web front end, in the script libraries beside
// this file (web_page.js, web_drawing.js, web_sound.js, web_storage.js). Main-thread only.
extern "C" {
void qw_install();
void qw_frame_now();
// Calls quartet_web_soon from a task of its own.
void qw_soon();
int qw_page_hidden();
void qw_render(const float* numbers, int count, const char* text, int textLength);
void qw_audio_clip(int clipId, const float* samples, int count, int sampleRate);
void qw_audio_play(int sourceId, int clipId, float volume);
void qw_audio_stop(int sourceId);
void qw_audio_volume(float volume);
// A malloc'd copy of the value, or null; `found` is 1, 0 (absent) or -1 (refused).
char* qw_storage_get(const char* key, int* found);
int qw_storage_set(const char* key, const char* value);
int qw_online();
int qw_reduced_motion();
void qw_open_url(const char* url);
void qw_share(const char* text);
void qw_log(const char* text);
}
