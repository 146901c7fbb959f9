// A WizardContext that records what the logic asks for and answers from a script.
#pragma once

#include <string>
#include <vector>

#include "wizard/app/core/wizard_context.h"

namespace bv::wizard {

// Thrown by the fake terminator: the real one never returns.
struct Terminated {
    int status;
};

class FakeContext : public WizardContext {
public:
    struct Box {
        std::string text;
        int style;
        std::string title;
        int topic;
    };
    int MessageBox(const std::string& text, int style, const std::string& title, int topic) override {
        boxes.push_back({text, style, title, topic});
        return answer;
    }
    void ShowHelp(int topic) override { help.push_back(topic); }
    void OpenWebAddress(const std::string& url) override {
        urls.push_back(url);
        if (failWeb) throw std::runtime_error("no browser");
    }
    std::string BrowseForFolder(intptr_t, const std::string& title, const std::string& start) override {
        browsed.push_back(title + "|" + start);
        return folderAnswer;
    }
    std::string ProgramFolder() const override { return "/opt/bv/bin"; }
    void Terminate(int status) override {
        terminated.push_back(status);
        throw Terminated{status};
    }

    std::vector<Box> boxes;
    std::vector<int> help, terminated;
    std::vector<std::string> urls, browsed;
    int answer = 1;
    bool failWeb = false;
    std::string folderAnswer;
};

}  // namespace bv::wizard
