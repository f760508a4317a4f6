/*
 * Turns each Help entry's click into one call on the shell: the contents, a fixed topic from the
 * form design, or the about box.
 */
#include "HelpMenuCommands.h"

#include "FormDesign.h"
#include "ShellActions.h"

namespace presenter {

void HelpMenuCommands::mnuHelOverviewClick() {
    if (m_shell) m_shell->helpContents();
}

void HelpMenuCommands::mnuHelAuthorInfoClick() {
    if (m_shell) m_shell->helpTopic(design::kAuthorInfoTopic);
}

void HelpMenuCommands::mnuHelCopyrightNoticeClick() {
    if (m_shell) m_shell->helpTopic(design::kCopyrightNoticeTopic);
}

void HelpMenuCommands::mnuHelAboutClick() {
    if (m_shell) m_shell->about();
}

}  // namespace presenter
